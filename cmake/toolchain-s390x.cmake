# Cross-building for s390x with Debian's cross toolchain (crossbuild-essential-s390x) and the
# multiarch -dev packages of s390x (libsdl2-dev:s390x ...). Programs built for s390x run under
# qemu-s390x-static (package qemu-user-static): CMake runs the generator and the tests through
# it. scripts/cross-test.sh s390x uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
# The programs load the libraries of the multiarch packages, libc6:s390x among them. Not with
# "-L /usr/s390x-linux-gnu": the C library there (libc6-s390x-cross) may be another release,
# and its loader with the other's libc.so.6 aborts at start ("stack smashing detected").
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x-static)

# pkg-config reads the .pc files of s390x only; CMake finds its libraries in the multiarch
# folder /usr/lib/s390x-linux-gnu by CMAKE_LIBRARY_ARCHITECTURE.
set(PKG_CONFIG_EXECUTABLE s390x-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for s390x")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/s390x-linux-gnu/pkgconfig:/usr/share/pkgconfig)
