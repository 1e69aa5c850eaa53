// SPDX-License-Identifier: GPL-3.0-or-later
// The portable generator gives the C library's rand() sequence, so that a
// build on another C library draws the same start-up figure from a seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/random_sequence.h"

#if defined(__GLIBC__)
TEST(RandomSequence, FollowsTheCLibraryForEverySeedRange) {
  // Zero (taken as 1), small seeds, the clock's range, and seeds of 2^31 and
  // above, which the C library seeds through a negative word.
  const unsigned kSeeds[] = {0u,          1u,          2u,          42u,         12345u,
                             1700000000u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};
  for (unsigned seed : kSeeds) {
    std::srand(seed);
    kit::RandomSequence sequence(seed);
    for (int i = 0; i < 20000; ++i) {
      ASSERT_EQ(sequence.Next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
  }
}
#endif

TEST(RandomSequence, ReseedingStartsTheSequenceAgain) {
  kit::RandomSequence sequence(7);
  const int first = sequence.Next();
  const int second = sequence.Next();
  sequence.Seed(7);
  EXPECT_EQ(sequence.Next(), first);
  EXPECT_EQ(sequence.Next(), second);
  // glibc's documented first value for seed 1.
  sequence.Seed(1);
  EXPECT_EQ(sequence.Next(), 1804289383);
}
