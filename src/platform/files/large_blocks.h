#pragma once
// An allocator for long arrays that are walked from end to end (a room's zones, a catalogue's
// entries). Blocks of 2 MiB and more are aligned to 2 MiB and offered to the kernel's
// transparent huge pages, so that a walk over a hundred thousand objects takes one
// address-translation entry per 2 MiB instead of one per 4 KiB page. Smaller blocks are plain
// allocations.
#include <cstddef>
#include <new>

namespace platform {

// Throws std::bad_alloc.
void* AllocateLargeBlock(std::size_t bytes);
// `bytes` as given to AllocateLargeBlock.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  LargeBlockAllocator() noexcept = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
