// SPDX-License-Identifier: GPL-3.0-or-later
// The quick way to sin and cos (sincos_fast.cpp).
#pragma once

namespace num {

// The correctly rounded sin (cosine false) or cos (cosine true) of x into
// `out` where a short evaluation settles its rounding with a margin of
// kQuickBound of the result; false (a few calls in a thousand, and always
// for |x| > 2^20) leaves it to the careful evaluation. num::Sin and num::Cos
// try it first.
bool QuickSinCos(double x, bool cosine, double& out);
constexpr double kQuickBound = 0x1p-62;

}  // namespace num
