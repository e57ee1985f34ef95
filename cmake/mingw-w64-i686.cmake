# Cross-compiles for 32-bit Windows with Debian's mingw-w64 compilers
# (package g++-mingw-w64-i686):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(dialsheet_mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${dialsheet_mingw}-gcc)
set(CMAKE_CXX_COMPILER ${dialsheet_mingw}-g++)
set(CMAKE_RC_COMPILER ${dialsheet_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${dialsheet_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here can be tried on this machine with wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Every x86 processor that runs a Windows of today has SSE2; the vCard scan
# uses it as on 64-bit Linux.
#
# The programs stay small (at most 48 KB each, stripped; .ci/steps/25-size):
# unwind tables serve only exceptions, and the programs throw none; each
# function in a section of its own lets the linker drop those never called;
# and a Release build optimises for size (-Os): the vCard reader's scans,
# inlined and unrolled at -O2, take about a sixth more room there. The speed
# that matters is the reading of the file, which -Os keeps in its vector
# loops. DIALSHEET_FOR_SIZE leaves the inlining of the reader's per-line
# steps to the compiler too (vcf2list/inlining.h).
# (Not -fdata-sections: with it the linker stores the programs' large zeroed
# buffers in the file.)
set(CMAKE_CXX_FLAGS_INIT "-msse2 -fno-asynchronous-unwind-tables -ffunction-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG -DDIALSHEET_FOR_SIZE" CACHE STRING "Flags of a Release build")
