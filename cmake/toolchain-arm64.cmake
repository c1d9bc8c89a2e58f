# Cross-building for arm64 (cmake/toolchain-debian-cross.cmake says how).
set(BRINDOCK_CROSS_ARCH arm64)
set(BRINDOCK_CROSS_CPU aarch64)
set(BRINDOCK_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
