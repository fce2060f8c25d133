# Cross-compiling for another Debian architecture with Debian's cross compilers
# (g++-<triple>) against a root file system of that architecture's packages
# (scripts/cross-sysroot.sh makes one). Programs built here run on this machine
# under qemu user-mode emulation, which CTest uses as the emulator.
#
# Set in the environment when CMake first configures (scripts/test-arch.sh
# does): CIRCLEBENCH_CROSS_TRIPLE (aarch64-linux-gnu, ...), CIRCLEBENCH_CROSS_CPU
# (CMake's processor name), CIRCLEBENCH_SYSROOT and CIRCLEBENCH_EMULATOR. They
# are kept in the cache, so that later runs and CMake's own test projects see
# the same values.
foreach(var CIRCLEBENCH_CROSS_TRIPLE CIRCLEBENCH_CROSS_CPU CIRCLEBENCH_SYSROOT CIRCLEBENCH_EMULATOR)
  if(DEFINED ENV{${var}})
    set(${var} "$ENV{${var}}" CACHE INTERNAL "")
  endif()
  if(NOT ${var})
    message(FATAL_ERROR "debian-cross.cmake needs ${var} in the environment")
  endif()
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${var})
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CIRCLEBENCH_CROSS_CPU})
set(CMAKE_LIBRARY_ARCHITECTURE ${CIRCLEBENCH_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${CIRCLEBENCH_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CIRCLEBENCH_CROSS_TRIPLE}-g++)
set(CMAKE_SYSROOT ${CIRCLEBENCH_SYSROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CIRCLEBENCH_EMULATOR})
