// SPDX-License-Identifier: GPL-3.0-or-later
// The careful evaluation of sin, cos, exp and hypot in double-double
// arithmetic (numerics/double_double.h); Sin and Cos try the quick way of
// numerics/sincos_fast.cpp first.
#include "numerics/elementary.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "numerics/double_double.h"
#include "numerics/sincos_fast.h"

namespace num {

using namespace dd;

namespace {

// a / n for a small positive integer n.
DD DivSmall(DD a, double n) {
  const double q1 = a.hi / n;
  const DD back = TwoProd(q1, n);
  const double q2 = (((a.hi - back.hi) - back.lo) + a.lo) / n;
  return QuickTwoSum(q1, q2);
}

// 1 - a * b / n: one step of the nested Taylor sums below.
DD OneMinusStep(DD a, DD b, double n) {
  const DD t = DivSmall(Mul(a, b), n);
  return Add({1.0, 0.0}, {-t.hi, -t.lo});
}

// ---- exp ----

// ln 2 = kLn2A + kLn2B + kLn2C; the first two have 42 significant bits, so
// that their products with k (at most 11 bits) are exact.
constexpr double kLn2A = 0x1.62e42fefa3800p-1;
constexpr double kLn2B = 0x1.ef35793c76800p-45;
constexpr double kLn2C = -0x1.9ff0342542fc3p-90;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// e^r for |r| <= 0.35: the Taylor sum 1 + s(1 + s/2(1 + s/3(...))) of
// s = r/16, then squared four times. The terms from s^6/720 on (under
// 2^-40) are summed in double precision, which leaves them an error of
// about 2^-85 of the result, 2^-81 after the squarings.
DD ExpSmall(DD r) {
  const DD s = {r.hi / 16, r.lo / 16};
  double tail = 1.0;
  for (int n = 10; n >= 6; --n) tail = 1.0 + s.hi * tail / n;
  DD t = {tail, 0.0};
  for (int n = 5; n >= 1; --n) t = Add({1.0, 0.0}, DivSmall(Mul(s, t), n));
  for (int i = 0; i < 4; ++i) t = Mul(t, t);
  return t;
}

// The double nearest to v * 2^k where that is below the normal range: v is
// scaled into units of the smallest subnormal and rounded to an integer
// once, half to even.
double ScaleToSubnormal(DD v, int k) {
  const double a = std::ldexp(v.hi, k + 1074);
  const double b = std::ldexp(v.lo, k + 1074);
  double n = std::floor(a);
  const double frac = (a - n) + b;  // a - n is exact
  if (frac > 0.5 || (frac == 0.5 && std::fmod(n, 2.0) != 0.0)) n += 1.0;
  return std::ldexp(n, -1074);
}

// ---- sin and cos ----

// The bits of 2/pi after the binary point, 32 to a word, the first word
// holding the first bits.
constexpr std::uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};
constexpr int kTwoOverPiWords = static_cast<int>(sizeof kTwoOverPi / sizeof kTwoOverPi[0]);
// pi/2 = kHalfPiA + kHalfPiB + kHalfPiC to about 160 bits.
constexpr double kHalfPiA = 0x1.921fb54442d18p+0;
constexpr double kHalfPiB = 0x1.1a62633145c07p-54;
constexpr double kHalfPiC = -0x1.f1976b7ed8fbcp-110;
constexpr DD kHalfPi = {kHalfPiA, kHalfPiB};
constexpr int kWindowWords = 7;  // bits of 2/pi taken for one reduction

// Bits i to i + 31 of 2/pi (bit 1 the first after the point).
std::uint32_t TwoOverPiWord(int i) {
  auto word = [](int w) { return w < kTwoOverPiWords ? kTwoOverPi[w] : 0u; };
  const int w = (i - 1) / 32;
  const int offset = (i - 1) % 32;
  if (offset == 0) return word(w);
  return (word(w) << offset) | (word(w + 1) >> (32 - offset));
}

// x = q * pi/2 + r with |r| <= pi/4, for finite x >= 0: x * 2/pi is formed
// exactly in integers from the bits of 2/pi that can reach its last two
// integer bits and about 160 bits of its fraction (Payne and Hanek), so that
// r keeps its precision for any x. Returns q mod 4.
int Reduce(double x, DD& r) {
  int e = 0;
  const double m = std::frexp(x, &e);  // x = m * 2^e, 0.5 <= m < 1
  const std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int exponent = e - 53;  // x = mant * 2^exponent
  // Bits of 2/pi before first contribute multiples of 4 only.
  const int first = exponent - 1 > 1 ? exponent - 1 : 1;
  std::uint32_t window[kWindowWords];
  for (int w = 0; w < kWindowWords; ++w) window[w] = TwoOverPiWord(first + 32 * w);
  // product = mant * window, little-endian 32-bit limbs.
  std::uint32_t product[kWindowWords + 2] = {};
  const std::uint32_t mantLimbs[2] = {static_cast<std::uint32_t>(mant),
                                      static_cast<std::uint32_t>(mant >> 32)};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int w = kWindowWords - 1; w >= 0; --w) {
      const int at = i + (kWindowWords - 1 - w);
      const std::uint64_t sum = static_cast<std::uint64_t>(mantLimbs[i]) * window[w] +
                                product[at] + carry;
      product[at] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    product[i + kWindowWords] = static_cast<std::uint32_t>(carry);
  }
  // The value is product * 2^-point; its bits point and point + 1 are the
  // quadrant, the bits below the fraction.
  const int point = 32 * kWindowWords - 1 - exponent + first;
  auto bit = [&](int i) { return (product[i / 32] >> (i % 32)) & 1u; };
  int q = static_cast<int>(bit(point) | (bit(point + 1) << 1));
  // A fraction of 1/2 or more is taken as fraction - 1: 1 - fraction is the
  // complement of its bits plus one unit of the last.
  const bool upper = bit(point - 1) != 0;
  DD f = {0.0, 0.0};
  for (int limb = 0; 32 * limb < point; ++limb) {
    const int bits = point - 32 * limb < 32 ? point - 32 * limb : 32;
    const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    std::uint32_t value = product[limb] & mask;
    if (upper) value = ~value & mask;
    f = Add(f, {std::ldexp(static_cast<double>(value), 32 * limb - point), 0.0});
  }
  if (upper) {
    f = Add(f, {std::ldexp(1.0, -point), 0.0});
    f = {-f.hi, -f.lo};
    q = (q + 1) & 3;
  }
  r = Mul(f, kHalfPi);
  return q;
}

// sin r and cos r for |r| <= pi/4 by their Taylor sums in nested form,
// r(1 - r^2/(2*3)(1 - r^2/(4*5)(...))) up to r^23 and 1 - r^2/(1*2)(1 - ...)
// up to r^22. The inner steps, whose terms lie below 2^-22 of the result,
// run in double precision, which leaves them an error of about 2^-77.
// The nested sum 1 - r2/(n(n+1))(1 - r2/((n-2)(n-1))(...)) from n = top
// down to n = top - 20, its six innermost steps in double.
DD NestedTaylor(DD r2, int top) {
  double tail = 1.0;
  for (int n = top; n >= top - 10; n -= 2) tail = 1.0 - r2.hi * tail / (n * (n + 1.0));
  DD t = {tail, 0.0};
  for (int n = top - 12; n >= top - 20; n -= 2) t = OneMinusStep(r2, t, n * (n + 1.0));
  return t;
}

}  // namespace

DD dd::SinSmall(DD r) { return Mul(r, NestedTaylor(Mul(r, r), 22)); }

DD dd::CosSmall(DD r) { return NestedTaylor(Mul(r, r), 21); }

namespace {

// Below this, x - k pi/2 is formed from the three parts (Cody and Waite):
// k has at most 27 bits, the products with the first two parts are exact,
// and even a double within 2^-60 of a multiple of pi/2 keeps 75 good bits.
constexpr double kCodyWaiteLimit = 0x1p26;

int ReduceModerate(double x, DD& r) {
  const double k = std::floor(x * kTwoOverPiD + 0.5);
  const DD a = TwoProd(k, kHalfPiA);
  const DD b = TwoProd(k, kHalfPiB);
  DD v = TwoSum(x, -a.hi);
  v = Add(v, {-a.lo, 0.0});
  v = Add(v, {-b.hi, -b.lo});
  v = Add(v, {-k * kHalfPiC, 0.0});
  r = v;
  return static_cast<int>(std::fmod(k, 4.0));
}

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;

// sin (cosine false) or cos (cosine true) of x.
double SinCos(double x, bool cosine) {
  if (std::isnan(x)) return x + x;
  if (std::isinf(x)) return x - x;  // invalid: NaN
  const double ax = std::fabs(x);
  if (!cosine && ax < 0x1p-26) return x;    // sin x = x (1 - x^2/6), below half an ulp
  if (cosine && ax < 0x1p-27) return 1.0;   // cos x = 1 - x^2/2, within a quarter ulp
  DD r = {ax, 0.0};
  int q = 0;
  if (ax > kQuarterPi) q = ax < kCodyWaiteLimit ? ReduceModerate(ax, r) : Reduce(ax, r);
  if (cosine) q = (q + 1) & 3;  // cos x = sin(x + pi/2)
  DD v = (q & 1) ? CosSmall(r) : SinSmall(r);
  if (q & 2) v = {-v.hi, -v.lo};
  if (!cosine && x < 0) v = {-v.hi, -v.lo};
  return v.hi + v.lo;
}

}  // namespace

double Sin(double x) {
  double y = 0.0;
  return QuickSinCos(x, false, y) ? y : SinCos(x, false);
}

double Cos(double x) {
  double y = 0.0;
  return QuickSinCos(x, true, y) ? y : SinCos(x, true);
}

double CarefulSin(double x) { return SinCos(x, false); }

double CarefulCos(double x) { return SinCos(x, true); }

double Exp(double x) {
  if (std::isnan(x)) return x + x;
  if (x > 709.8) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0.0;
  if (std::fabs(x) < 0x1p-54) return 1.0 + x;
  // x = k ln 2 + r, |r| <= ln 2 / 2, r exact to about 2^-120.
  const double k = std::floor(x * kInvLn2 + 0.5);
  DD r = TwoSum(x, -k * kLn2A);
  r = Add(r, {-k * kLn2B, 0.0});
  r = Add(r, {-k * kLn2C, 0.0});
  const DD v = ExpSmall(r);
  const int ki = static_cast<int>(k);
  const DD rounded = QuickTwoSum(v.hi, v.lo);
  // Below 2^-1022 the result has fewer bits: rounded once, to them.
  if (ki < -1021 && std::ldexp(rounded.hi, ki) < 0x1p-1022) return ScaleToSubnormal(rounded, ki);
  // 2^ki may overflow where the result does not: scaled in two steps.
  return std::ldexp(std::ldexp(rounded.hi + rounded.lo, ki / 2), ki - ki / 2);
}

double Hypot(double x, double y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a = std::fabs(x);
  double b = std::fabs(y);
  if (a < b) std::swap(a, b);
  if (b == 0.0) return a;
  // Scaled so that a lies in [1, 2): the squares neither overflow nor, unless
  // b is below a by far more than the result's precision, underflow.
  int e = 0;
  std::frexp(a, &e);
  const int scale = 1 - e;
  a = std::ldexp(a, scale);
  b = std::ldexp(b, scale);
  const DD sum = Add(TwoProd(a, a), TwoProd(b, b));
  // sqrt of the double-double: s + (sum - s^2) / (2 s).
  const double s = std::sqrt(sum.hi);
  const DD square = TwoProd(s, s);
  const double correction = (((sum.hi - square.hi) - square.lo) + sum.lo) / (2.0 * s);
  const DD root = QuickTwoSum(s, correction);
  const double rounded = root.hi + root.lo;
  if (-scale < -1021 && std::ldexp(rounded, -scale) < 0x1p-1022) {
    return ScaleToSubnormal(root, -scale);
  }
  return std::ldexp(rounded, -scale);
}

}  // namespace num
