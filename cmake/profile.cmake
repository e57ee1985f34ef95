# Builds a program with the branch and call counts of a training run
# (gcc's -fprofile-use): the compiler then lays out and inlines its code for
# the paths real exports take. In a Release build by gcc for this machine
# only, where the training program can run; not with the sanitizers or the
# fuzzer's coverage.
# Off by default: it buys some 5 % for native gcc builds only, and costs a
# second build of vcf2list and a training run inside every build.
option(DIALSHEET_PROFILE_GUIDED "Build vcf2list from a training run's profile (Release builds by gcc)" OFF)

set(dialsheet_profile_guided OFF)
# gcc 10 is the first to build the code a training never ran without its
# counts (-fprofile-partial-training).
if(DIALSHEET_PROFILE_GUIDED AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 10
   AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT CMAKE_CROSSCOMPILING AND NOT (DIALSHEET_SANITIZE OR DIALSHEET_FUZZ))
  set(dialsheet_profile_guided ON)
elseif(DIALSHEET_PROFILE_GUIDED)
  message(STATUS "vcf2list from a training profile: off (only in a Release build by gcc 10 or later for this machine)")
endif()

set(dialsheet_profile_script ${CMAKE_CURRENT_LIST_DIR}/train.cmake)

# Builds program and the library of its code from their profile: a
# twin of each is built counting, run on made-up exports, and its counts
# go where the compiler looks for them, beside the objects of the two.
function(dialsheet_profile_guided_build program library)
  if(NOT dialsheet_profile_guided)
    return()
  endif()
  set(training_dir ${CMAKE_CURRENT_BINARY_DIR}/training)
  # The twins' objects are named after their own targets, and gcc tells a
  # file's own (static) functions apart by the object's name unless told to
  # number them in the order of the file instead.
  set(same_functions --param=profile-func-internal-id=1)
  # Code the training never runs (UTF-16, agents, failures) is built as it
  # would be without a profile, not as if it never ran.
  set(use_profile -fprofile-use -fprofile-partial-training -Wno-missing-profile ${same_functions})

  get_target_property(library_sources ${library} SOURCES)
  get_target_property(program_sources ${program} SOURCES)
  add_library(${library}_training STATIC ${library_sources})
  get_target_property(library_includes ${library} INCLUDE_DIRECTORIES)
  target_include_directories(${library}_training PUBLIC ${library_includes})
  get_target_property(library_links ${library} LINK_LIBRARIES)
  target_link_libraries(${library}_training PUBLIC ${library_links})
  dialsheet_library(${library}_training)
  add_executable(${program}_training ${program_sources})
  target_link_libraries(${program}_training PRIVATE ${library}_training)
  dialsheet_program(${program}_training)
  set_target_properties(${program}_training PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${training_dir})
  foreach(target ${program} ${library})
    get_target_property(lto ${target} INTERPROCEDURAL_OPTIMIZATION_RELEASE)
    if(lto)
      set_property(TARGET ${target}_training PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    endif()
    target_compile_options(${target}_training PRIVATE -fprofile-generate -fprofile-update=single ${same_functions})
    target_link_options(${target}_training PRIVATE -fprofile-generate)
    target_compile_options(${target} PRIVATE ${use_profile})
  endforeach()
  # Built as one unit at link time, the program is optimized there too.
  target_link_options(${program} PRIVATE ${use_profile})

  # The made-up exports: both kinds of bench/gen-vcard's, from a seed of
  # their own.
  add_executable(dialsheet_gen_vcard ${PROJECT_SOURCE_DIR}/bench/gen-vcard.cpp)
  set_target_properties(dialsheet_gen_vcard PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${training_dir})

  set(objects ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles)
  set(stamp ${training_dir}/profile.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}_training>
            -DGENERATOR=$<TARGET_FILE:dialsheet_gen_vcard> -DWORK=${training_dir}
            -DPROGRAM_COUNTS=${objects}/${program}_training.dir -DPROGRAM_OBJECTS=${objects}/${program}.dir
            -DLIBRARY_COUNTS=${objects}/${library}_training.dir -DLIBRARY_OBJECTS=${objects}/${library}.dir
            -DSTAMP=${stamp}
            -P ${dialsheet_profile_script}
    DEPENDS ${program}_training dialsheet_gen_vcard ${dialsheet_profile_script}
    COMMENT "Training ${program} on made-up exports for its profile"
    VERBATIM)
  add_custom_target(${program}_profile DEPENDS ${stamp})
  add_dependencies(${library} ${program}_profile)
  add_dependencies(${program} ${program}_profile)
endfunction()
