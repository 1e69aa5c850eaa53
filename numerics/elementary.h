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
// sin and cos in plain double arithmetic, several times quicker: within
// kNearError of the true value (absolute) where |x| <= 2^20, Sin and Cos
// themselves beyond. For callers that only need to know on which side of a
// bound the value lies and ask Sin or Cos when it is closer than that.
double SinNear(double x);
double CosNear(double x);
constexpr double kNearError = 0x1p-44;
double Exp(double x);
// sqrt(x*x + y*y) without overflow or underflow on the way; +inf when
// either is infinite, even with a NaN.
double Hypot(double x, double y);

}  // namespace num
