// Long arrays of objects: blocks of 2 MiB and more start on a huge-page boundary and are
// offered to the kernel's huge pages; smaller ones are plain allocations. Either kind holds
// what is put in it through a vector's growth and release.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/large_blocks.h"

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The kernel's flags of the mapping that holds `address` ("hg": huge pages advised).
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2) {
      inside = at >= from && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

TEST(LargeBlocks, BigBlocksAreHugePageAlignedAndAdvised) {
  // A kernel built without transparent huge pages refuses the advice; the block still serves.
  const bool kernel_has_huge_pages =
      std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
  for (std::size_t bytes : {kHugePage, kHugePage + 1, 5 * kHugePage + 123}) {
    void* block = platform::AllocateLargeBlock(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u) << bytes;
    static_cast<unsigned char*>(block)[bytes - 1] = 1;  // the whole size is usable
    if (kernel_has_huge_pages) {
      EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos)
          << bytes << ": " << MappingFlags(block);
    }
    platform::FreeLargeBlock(block, bytes);
  }
}

TEST(LargeBlocks, VectorKeepsItsObjectsAcrossGrowth) {
  std::vector<std::string, platform::LargeBlockAllocator<std::string>> texts;
  // From small blocks through several big ones.
  for (int i = 0; i < 200'000; ++i) texts.push_back("zone " + std::to_string(i));
  ASSERT_EQ(texts.size(), 200'000u);
  for (int i : {0, 1, 65'535, 199'999}) EXPECT_EQ(texts[i], "zone " + std::to_string(i));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(texts.data()) % kHugePage, 0u);
  decltype(texts)().swap(texts);
  EXPECT_TRUE(texts.empty());
}

TEST(LargeBlocks, ImpossibleSizesAreRefused) {
  EXPECT_THROW(platform::AllocateLargeBlock(static_cast<std::size_t>(-1)), std::bad_alloc);
  platform::LargeBlockAllocator<std::uint64_t> allocator;
  EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / 4), std::bad_array_new_length);
}

}  // namespace
