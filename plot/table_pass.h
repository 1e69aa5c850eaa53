// SPDX-License-Identifier: GPL-3.0-or-later
// The run shared by the model programs 2 and 8 to 10 from the scale question
// on: frame, value table with its one pass for zeros, extrema, inflection
// points and integral, report, red curve and picture.
#pragma once

#include <cmath>

#include "plot/real_fn.h"

// Whether the value of the model at x came out as it did (0, infinite or
// undefined) only because an intermediate result overflowed; nullptr for a
// model whose values are all they seem.
using OverflowTest = bool (*)(double x);

// Whether a value of the model is one the pass can take points from: finite,
// and not made by an overflow.
inline bool ValueUsable(OverflowTest overflows, double x, double y) {
  return std::isfinite(y) && (overflows == nullptr || !overflows(x));
}

void RunTablePass(RealFn f, OverflowTest overflows = nullptr);
