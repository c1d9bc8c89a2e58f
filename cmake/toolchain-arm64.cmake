# Cross-building for arm64 with Debian's cross toolchain (crossbuild-essential-arm64) and the
# multiarch -dev packages of arm64 (libsdl2-dev:arm64 ...). Programs built for arm64 run under
# qemu-aarch64-static (package qemu-user-static): CMake runs the generator and the tests through
# it. scripts/cross-test.sh arm64 uses this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The programs load the libraries of the multiarch packages, libc6:arm64 among them. Not with
# "-L /usr/aarch64-linux-gnu": the C library there (libc6-arm64-cross) may be another release,
# and its loader with the other's libc.so.6 aborts at start ("stack smashing detected").
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# pkg-config reads the .pc files of arm64 only; CMake finds its libraries in the multiarch
# folder /usr/lib/aarch64-linux-gnu by CMAKE_LIBRARY_ARCHITECTURE.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
