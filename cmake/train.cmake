# cmake -DPROGRAM=... -DGENERATOR=... -DWORK=...
#       -DPROGRAM_COUNTS=... -DPROGRAM_OBJECTS=...
#       -DLIBRARY_COUNTS=... -DLIBRARY_OBJECTS=... -DSTAMP=... -P train.cmake
# Runs the counting PROGRAM on exports made by GENERATOR, each in a fresh
# folder under WORK, then copies the counts it left in the folders of its
# objects (*_COUNTS) to the same places in the folders of the objects built
# from them (*_OBJECTS), where the compiler looks for them; touches STAMP
# when done.
set(pairs PROGRAM LIBRARY)

# Counts left by an earlier build would be added to, or refused.
foreach(pair IN LISTS pairs)
  file(GLOB_RECURSE old "${${pair}_COUNTS}/*.gcda")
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

foreach(pair IN LISTS pairs)
  set(from ${${pair}_COUNTS})
  set(to ${${pair}_OBJECTS})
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
