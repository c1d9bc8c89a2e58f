# What the cross toolchain files share: cross-building for the Debian architecture
# BRINDOCK_CROSS_ARCH (processor BRINDOCK_CROSS_CPU, GNU triplet BRINDOCK_CROSS_TRIPLET) with
# Debian's cross compiler (g++-TRIPLET) on the machine and that architecture's -dev packages in
# one of two places:
# - a sysroot (-DCMAKE_SYSROOT=DIR), the packages only extracted into DIR
#   (scripts/install-cross-deps.sh ARCH DIR). The programs run under "qemu-CPU-static -L DIR",
#   so that their loader, C library and every other library come from DIR: one consistent set.
# - without a sysroot, the multiarch packages installed beside the machine's own
#   (libsdl2-dev:ARCH ...), libc6:ARCH among them, in /usr/lib/TRIPLET. Not with
#   "-L /usr/TRIPLET": the C library there (libc6-ARCH-cross) may be another release, and its
#   loader with the other's libc.so.6 aborts at start ("stack smashing detected").
# CMake runs the generator and the tests through the emulator. scripts/cross-test.sh uses the
# toolchain files.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BRINDOCK_CROSS_CPU})
set(CMAKE_LIBRARY_ARCHITECTURE ${BRINDOCK_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${BRINDOCK_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BRINDOCK_CROSS_TRIPLET}-g++)

if(CMAKE_SYSROOT)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${BRINDOCK_CROSS_CPU}-static -L ${CMAKE_SYSROOT})
  # Headers, libraries and CMake packages of the architecture from the sysroot alone; programs
  # (the compiler's tools, pkg-config) from the machine.
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config, reading the sysroot's files")
  set(ENV{PKG_CONFIG_LIBDIR}
      ${CMAKE_SYSROOT}/usr/lib/${BRINDOCK_CROSS_TRIPLET}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${BRINDOCK_CROSS_CPU}-static)
  # pkg-config reads the .pc files of the architecture only; CMake finds its libraries in the
  # multiarch folder /usr/lib/TRIPLET by CMAKE_LIBRARY_ARCHITECTURE.
  set(PKG_CONFIG_EXECUTABLE ${BRINDOCK_CROSS_TRIPLET}-pkg-config CACHE FILEPATH
      "pkg-config for ${BRINDOCK_CROSS_ARCH}")
  set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BRINDOCK_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
endif()
