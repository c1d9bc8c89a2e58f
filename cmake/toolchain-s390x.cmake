# Cross-building for s390x with Debian's cross compiler (g++-s390x-linux-gnu) on the machine and
# the s390x -dev packages in one of two places:
# - a sysroot (-DCMAKE_SYSROOT=DIR), the s390x packages only extracted into DIR
#   (scripts/install-cross-deps.sh s390x DIR). The programs run under "qemu-s390x-static -L DIR",
#   so that their loader, C library and every other library come from DIR: one consistent set.
# - without a sysroot, the multiarch packages installed beside the machine's own
#   (libsdl2-dev:s390x ...), libc6:s390x among them, in /usr/lib/s390x-linux-gnu. Not with
#   "-L /usr/s390x-linux-gnu": the C library there (libc6-s390x-cross) may be another release,
#   and its loader with the other's libc.so.6 aborts at start ("stack smashing detected").
# CMake runs the generator and the tests through the emulator. scripts/cross-test.sh uses this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

if(CMAKE_SYSROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static -L ${CMAKE_SYSROOT})
  # Headers, libraries and CMake packages of s390x from the sysroot alone; programs (the
  # compiler's tools, pkg-config) from the machine.
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config, reading the sysroot's files")
  set(ENV{PKG_CONFIG_LIBDIR}
      ${CMAKE_SYSROOT}/usr/lib/s390x-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static)
  # pkg-config reads the .pc files of s390x only; CMake finds its libraries in the multiarch
  # folder /usr/lib/s390x-linux-gnu by CMAKE_LIBRARY_ARCHITECTURE.
  set(PKG_CONFIG_EXECUTABLE s390x-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for s390x")
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/s390x-linux-gnu/pkgconfig:/usr/share/pkgconfig)
endif()
