// SPDX-License-Identifier: GPL-3.0-or-later
// The pseudo-random sequence of the GNU C library's rand() and srand(),
// reproduced in portable code so that a build on another C library (the
// WebAssembly one) draws the same start-up figure from the same seed.
#pragma once

#include <cstdint>

namespace kit {

// The additive feedback generator r[i] = r[i-3] + r[i-31] (mod 2^32) behind
// glibc's rand(): 31 words seeded by the multiplicative congruential
// generator 16807 * r mod (2^31 - 1), the first 310 outputs discarded, each
// output the sum shifted right by one (0 to 2^31 - 1).
class RandomSequence {
 public:
  explicit RandomSequence(unsigned seed = 1) { Seed(seed); }
  // As srand(seed): seed 0 is taken as 1.
  void Seed(unsigned seed);
  // As rand(): the next value, 0 to 2147483647.
  int Next();

 private:
  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  std::uint32_t state_[kDegree];
  int front_ = kSeparation;  // the word that takes the sum
  int rear_ = 0;             // the word added to it
};

}  // namespace kit
