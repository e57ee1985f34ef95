# How the programs and their libraries are built; each directory calls these
# on its own targets.

# The programs' code throws nothing and asks no types at run time, so it
# needs none of the C++ library's exception and type machinery; the
# compiler holds it to that.
set(dialsheet_lean_options -fno-exceptions -fno-rtti)

# A library of the programs' code. In a fuzz build it reports the coverage
# libFuzzer steers by: only the programs' code does, so the fuzz targets' own
# checks add no noise.
function(dialsheet_library target)
  target_compile_options(${target} PRIVATE ${dialsheet_lean_options})
  if(DIALSHEET_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Links a program the way it ships: static where asked, so a Windows .exe
# needs nothing but the system's own DLLs.
function(dialsheet_program target)
  target_compile_options(${target} PRIVATE ${dialsheet_lean_options})
  if(DIALSHEET_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
  if(DIALSHEET_LINK_MAP)
    target_link_options(${target} PRIVATE -Wl,-Map=$<TARGET_FILE:${target}>.map)
  endif()
endfunction()

# Whether a program may be built as one unit at link time (-flto): in a
# Release build by gcc, whose linker also takes those objects into the
# tests without being told; not with the sanitizers or the fuzzer's
# coverage, which want each file as it is.
set(dialsheet_link_time_optimization OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT (DIALSHEET_SANITIZE OR DIALSHEET_FUZZ))
  include(CheckIPOSupported)
  check_ipo_supported(RESULT dialsheet_link_time_optimization LANGUAGES CXX)
endif()

# Builds the targets as one unit in a Release build, where that is possible.
function(dialsheet_link_time_optimization)
  if(dialsheet_link_time_optimization)
    set_property(TARGET ${ARGN} PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  endif()
endfunction()
