// SPDX-License-Identifier: GPL-3.0-or-later
// Large buffers: every element of a small, a huge-page sized and an odd-sized
// buffer can be written and read back, also after growing and copying; the
// blocks kept for reuse come back for their length, cleared, and never to two
// owners at once.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/large_buffer.h"

namespace {

struct SizeCase {
  const char* name;
  std::size_t count;  // of 32-bit words
};

class LargeBufferSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LargeBufferSizes, HoldsEveryElement) {
  const std::size_t n = GetParam().count;
  kit::LargeBuffer<std::uint32_t> buffer(n, 0xFFFFFFu);
  ASSERT_EQ(buffer.size(), n);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % alignof(std::max_align_t), 0u);
  for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(buffer[i], 0xFFFFFFu) << i;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<std::uint32_t>(i * 2654435761u);
  // Growing moves the elements into a new block; the first and last ones
  // of the old block must arrive.
  buffer.resize(n + n / 2 + 1);
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_EQ(buffer[i], static_cast<std::uint32_t>(i * 2654435761u)) << i;
  }
  const kit::LargeBuffer<std::uint32_t> copy = buffer;
  EXPECT_TRUE(copy == buffer);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeBufferSizes,
    ::testing::Values(SizeCase{"one", 1}, SizeCase{"picture_950x620", 950 * 620},
                      SizeCase{"just_under_1MiB", (std::size_t{1} << 20) / 4 - 1},
                      SizeCase{"exactly_1MiB", (std::size_t{1} << 20) / 4},
                      SizeCase{"exactly_2MiB", (std::size_t{2} << 20) / 4},
                      SizeCase{"just_under_2MiB", (std::size_t{2} << 20) / 4 - 1},
                      SizeCase{"odd_above_4MiB", (std::size_t{4} << 20) / 4 + 12345}),
    [](const auto& info) { return std::string(info.param.name); });

// A length no other test here uses, so that no block of it is kept already.
constexpr std::size_t kCachedBytes = std::size_t{11} << 20;

// The pages of a block that are in memory (mincore), 4 KiB each.
std::size_t ResidentPages(void* block, std::size_t bytes) {
  std::vector<unsigned char> pages((bytes + 4095) / 4096);
  if (mincore(block, bytes, pages.data()) != 0) return 0;
  return static_cast<std::size_t>(
      std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return (p & 1) != 0; }));
}

// A freed block is kept: the next request of its length gets it with its
// pages in memory, where a fresh mapping would have none.
TEST(LargeBufferReuse, AFreedBlockComesBackInMemory) {
  if (!kit::KeepsFreedBlocks()) GTEST_SKIP() << "freed blocks go back to the heap here";
  void* block = kit::AllocateLarge(kCachedBytes);
  std::memset(block, 0xA5, kCachedBytes);
  kit::FreeLarge(block, kCachedBytes);
  void* again = kit::AllocateLarge(kCachedBytes);
  EXPECT_EQ(again, block);
  EXPECT_EQ(ResidentPages(again, kCachedBytes), kCachedBytes / 4096);
  kit::FreeLarge(again, kCachedBytes);
}

// A buffer made with a size alone, or grown from empty, holds zeros as in any
// vector, also in a block that held other bytes before (where freed blocks
// are kept, the block just freed).
TEST(LargeBufferReuse, AReusedBlockShowsNoEarlierBytes) {
  const std::size_t n = kCachedBytes / sizeof(std::uint32_t);
  { const kit::LargeBuffer<std::uint32_t> used(n, 0xDEADBEEFu); }
  const kit::LargeBuffer<std::uint32_t> made(n);
  { const kit::LargeBuffer<std::uint32_t> used(n, 0x5A5A5A5Au); }
  kit::LargeBuffer<std::uint32_t> grown;
  grown.resize(n);
  EXPECT_EQ(static_cast<std::size_t>(std::count(made.begin(), made.end(), 0u)), n);
  EXPECT_EQ(static_cast<std::size_t>(std::count(grown.begin(), grown.end(), 0u)), n);
}

// Two threads take and give back blocks of one length over and over, each
// posting the block it holds before it looks at the other's: a block handed
// to both at once is seen by at least one of them. The loop does nothing
// else, so that the two meet in the cache as often as they can.
TEST(LargeBufferReuse, TwoThreadsNeverHoldTheSameBlock) {
  if (!kit::KeepsFreedBlocks()) GTEST_SKIP() << "freed blocks go back to the heap here";
  constexpr int kRounds = 1000000;
  std::atomic<std::uintptr_t> held[2] = {0, 0};
  std::atomic<int> ready{0};
  std::atomic<long> clashes{0};
  auto work = [&](int me) {
    ++ready;
    while (ready.load() < 2) {
    }
    for (int i = 0; i < kRounds; ++i) {
      void* block = kit::AllocateLarge(kCachedBytes);
      const auto address = reinterpret_cast<std::uintptr_t>(block);
      held[me].store(address);
      if (held[1 - me].load() == address) ++clashes;
      held[me].store(0);
      kit::FreeLarge(block, kCachedBytes);
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();
  EXPECT_EQ(clashes.load(), 0);
}

}  // namespace
