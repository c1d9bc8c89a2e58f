# Cross-building for the big-endian s390x (cmake/toolchain-debian-cross.cmake says how).
set(BRINDOCK_CROSS_ARCH s390x)
set(BRINDOCK_CROSS_CPU s390x)
set(BRINDOCK_CROSS_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
