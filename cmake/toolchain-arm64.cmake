# Cross-building for arm64 with Debian's cross compiler (g++-aarch64-linux-gnu) on the machine and
# the arm64 -dev packages in one of two places:
# - a sysroot (-DCMAKE_SYSROOT=DIR), the arm64 packages only extracted into DIR
#   (scripts/install-cross-deps.sh arm64 DIR). The programs run under "qemu-aarch64-static -L DIR",
#   so that their loader, C library and every other library come from DIR: one consistent set.
# - without a sysroot, the multiarch packages installed beside the machine's own
#   (libsdl2-dev:arm64 ...), libc6:arm64 among them, in /usr/lib/aarch64-linux-gnu. Not with
#   "-L /usr/aarch64-linux-gnu": the C library there (libc6-arm64-cross) may be another release,
#   and its loader with the other's libc.so.6 aborts at start ("stack smashing detected").
# CMake runs the generator and the tests through the emulator. scripts/cross-test.sh uses this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(CMAKE_SYSROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${CMAKE_SYSROOT})
  # Headers, libraries and CMake packages of arm64 from the sysroot alone; programs (the
  # compiler's tools, pkg-config) from the machine.
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config, reading the sysroot's files")
  set(ENV{PKG_CONFIG_LIBDIR}
      ${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
  # pkg-config reads the .pc files of arm64 only; CMake finds its libraries in the multiarch
  # folder /usr/lib/aarch64-linux-gnu by CMAKE_LIBRARY_ARCHITECTURE.
  set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
endif()
