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

# The whole program needs the target's Qt: QG58_ARM64_SYSROOT names a folder made by
# tools/arm64-sysroot, which holds it with the C and C++ libraries it runs on. Qt's build tools
# (moc) are the machine's own.
if(QG58_ARM64_SYSROOT)
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QG58_ARM64_SYSROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QG58_ARM64_SYSROOT})
  # Qt looks for its plugins by its compiled-in path, which the emulator does not lead there.
  set(CMAKE_CROSSCOMPILING_EMULATOR
      qemu-aarch64 -L ${QG58_ARM64_SYSROOT}
      -E QT_PLUGIN_PATH=${QG58_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  # The libraries Qt's libraries need in turn are found there when linking.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
         " -Wl,-rpath-link,${QG58_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
endif()
