# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64). The compiler is
# named with its thread model: the default one (win32) has no std::mutex or std::thread, which
# GoogleTest needs. Everything is linked statically: an executable needs no DLL beside it, and
# Wine does not start one that does.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")

set(MingwRoot /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH ${MingwRoot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs built run under Wine in the build's own prefix, which tools/wine-prefix makes;
# CTest calls the emulator. The tests are listed when CTest runs rather than after each link, so
# the build itself needs no Wine, and the listing shares the server tools/wine-prefix keeps up
# around the tests.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run
                                  ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
