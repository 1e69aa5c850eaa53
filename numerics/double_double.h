// SPDX-License-Identifier: GPL-3.0-or-later
// Double-double arithmetic, shared by the careful (elementary.cpp) and the
// quick (sincos_fast.cpp) sin and cos: a value is an unevaluated sum hi + lo
// with |lo| <= ulp(hi) / 2. Products are split by Dekker's method, not fused,
// so that every machine forms the same bits (the build forbids contraction).
#pragma once

namespace num::dd {

struct DD {
  double hi;
  double lo;
};

// a + b exactly, for |a| >= |b| or a == 0.
inline DD QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly.
inline DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 26 bits each, a == hi + lo.
inline DD Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b exactly (while no part underflows or overflows).
inline DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD x = Split(a);
  const DD y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

inline DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

// sin r and cos r for |r| <= pi/4, to about 2^-77 (elementary.cpp).
DD SinSmall(DD r);
DD CosSmall(DD r);

// 2/pi rounded to a double: picks the multiple of pi/2 nearest to x.
constexpr double kTwoOverPiD = 0x1.45f306dc9c883p-1;

}  // namespace num::dd
