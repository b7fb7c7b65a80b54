# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). The
# programs built run through qemu-user with the target's C and C++ libraries, since this machine
# starts no foreign executables by itself; CTest and the test discovery call the emulator too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(Aarch64Root /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${Aarch64Root})

# Libraries and headers of the target come from its root; programs run on this machine, and the
# header-only packages (nlohmann-json) are found where they are, whatever the CPU.
set(CMAKE_FIND_ROOT_PATH ${Aarch64Root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
