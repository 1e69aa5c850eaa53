// SPDX-License-Identifier: GPL-3.0-or-later
// glibc's TYPE_3 random generator, word for word: the same seeding (with the
// same signed arithmetic for seeds of 2^31 and above) and the same ring of
// two running indices.
#include "platform/core/random_sequence.h"

namespace kit {

void RandomSequence::Seed(unsigned seed) {
  if (seed == 0) seed = 1;
  // The C library keeps the state in signed 32-bit words: a seed of 2^31 or
  // more starts negative, and Schrage's method below runs on that value.
  std::int32_t word = static_cast<std::int32_t>(seed);
  state_[0] = static_cast<std::uint32_t>(word);
  for (int i = 1; i < kDegree; ++i) {
    // 16807 * word mod (2^31 - 1) without overflow: 2^31 - 1 = 16807 * 127773 + 2836.
    const std::int32_t hi = word / 127773;
    const std::int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    state_[i] = static_cast<std::uint32_t>(word);
  }
  front_ = kSeparation;
  rear_ = 0;
  for (int i = 0; i < 10 * kDegree; ++i) Next();
}

int RandomSequence::Next() {
  state_[front_] += state_[rear_];
  const int result = static_cast<int>(state_[front_] >> 1);
  if (++front_ >= kDegree) {
    front_ = 0;
    ++rear_;
  } else if (++rear_ >= kDegree) {
    rear_ = 0;
  }
  return result;
}

}  // namespace kit
