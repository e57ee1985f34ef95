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
# uses it as on 64-bit Linux. Unwind tables serve only exceptions here, and
# the programs throw none: leaving them out keeps each program 2-3 KB
# smaller.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -fno-asynchronous-unwind-tables")
