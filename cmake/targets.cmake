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
