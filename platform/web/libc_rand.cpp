// SPDX-License-Identifier: GPL-3.0-or-later
// rand() and srand() of the WebAssembly build: glibc's sequence, so that a
// seed draws the same start-up figure as the native build, whose C library
// is glibc itself. Linked ahead of the C library, whose own pair it replaces.
#include <cstdlib>

#include "platform/core/random_sequence.h"

namespace {
kit::RandomSequence& Sequence() {
  static kit::RandomSequence sequence;  // unseeded: as srand(1)
  return sequence;
}
}  // namespace

extern "C" int rand(void) { return Sequence().Next(); }
extern "C" void srand(unsigned seed) { Sequence().Seed(seed); }
