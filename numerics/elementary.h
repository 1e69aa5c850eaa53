// SPDX-License-Identifier: GPL-3.0-or-later
// sin, cos, exp and hypot of the system's own, the same bits on every
// machine and C library: the native build and the WebAssembly build compute
// them with the same basic operations, so their pictures and reports agree.
// Each is evaluated to about 75 bits (double-double arithmetic for the
// leading terms) and rounded to the nearest double once: the correctly
// rounded result unless the exact value lies within about 2^-75, relative,
// of a point halfway between two doubles.
#pragma once

namespace num {

double Sin(double x);
double Cos(double x);
// The careful evaluation alone, without the quick way (sincos_fast.h) that
// Sin and Cos try first: the same values, for checking the quick way.
double CarefulSin(double x);
double CarefulCos(double x);
double Exp(double x);
// sqrt(x*x + y*y) without overflow or underflow on the way; +inf when
// either is infinite, even with a NaN.
double Hypot(double x, double y);

}  // namespace num
