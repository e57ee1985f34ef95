# cmake -DPROGRAM=... -DGENERATOR=... -DWORK=... -DFROM=a,b -DTO=c,d
#       -DSTAMP=... -P train.cmake
# Runs the counting PROGRAM on exports made by GENERATOR, each in a fresh
# folder under WORK, then copies the counts it left in each folder of FROM
# (its objects' folders, split at commas) to the same place in the folder of
# TO at the same position, where the compiler looks for them; touches STAMP
# when done.
string(REPLACE "," ";" FROM "${FROM}")
string(REPLACE "," ";" TO "${TO}")

# Counts left by an earlier build would be added to, or refused.
foreach(from IN LISTS FROM)
  file(GLOB_RECURSE old "${from}/*.gcda")
  if(old)
    file(REMOVE ${old})
  endif()
endforeach()

# Cards of each kind: enough to count every common path many times over,
# in well under a second.
set(cards 20000)
foreach(kind 3.0 mixed)
  set(folder ${WORK}/${kind})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  set(arguments --seed 1)
  if(kind STREQUAL "mixed")
    list(APPEND arguments --mixed)
  endif()
  execute_process(COMMAND ${GENERATOR} ${arguments} ${cards} OUTPUT_FILE ${folder}/Import.vcf
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "making the ${kind} export failed: ${status}")
  endif()
  execute_process(COMMAND ${PROGRAM} WORKING_DIRECTORY ${folder} RESULT_VARIABLE status OUTPUT_QUIET
                  ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the training run on the ${kind} export failed: ${status}")
  endif()
endforeach()

list(LENGTH FROM folders)
math(EXPR last "${folders} - 1")
foreach(index RANGE ${last})
  list(GET FROM ${index} from)
  list(GET TO ${index} to)
  file(GLOB_RECURSE counts RELATIVE ${from} "${from}/*.gcda")
  if(NOT counts)
    message(FATAL_ERROR "the training run left no counts in ${from}")
  endif()
  foreach(count IN LISTS counts)
    get_filename_component(place ${to}/${count} DIRECTORY)
    file(COPY ${from}/${count} DESTINATION ${place})
  endforeach()
endforeach()
file(TOUCH ${STAMP})
