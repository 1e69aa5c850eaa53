// Large buffers: every element of a small, a huge-page sized and an odd-sized
// buffer can be written and read back, also after growing and copying.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace
