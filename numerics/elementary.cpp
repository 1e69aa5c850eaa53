// Double-double evaluation: a value is an unevaluated sum hi + lo with
// |lo| <= ulp(hi) / 2. Products are split by Dekker's method, not fused, so
// that every machine forms the same bits (the build forbids contraction).
#include "numerics/elementary.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace num {

namespace {

struct DD {
  double hi;
  double lo;
};

// a + b exactly, for |a| >= |b| or a == 0.
DD QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly.
DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 26 bits each, a == hi + lo.
DD Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b exactly (while no part underflows or overflows).
DD TwoProd(double a, double b) {
  const double p = a * b;
  const DD x = Split(a);
  const DD y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = QuickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return QuickTwoSum(s.hi, s.lo);
}

DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(p.hi, p.lo);
}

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

DD SinSmall(DD r) { return Mul(r, NestedTaylor(Mul(r, r), 22)); }

DD CosSmall(DD r) { return NestedTaylor(Mul(r, r), 21); }

constexpr double kTwoOverPiD = 0x1.45f306dc9c883p-1;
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

// ---- sin and cos, the quick way ----
// For |x| <= 2^20 and a reduced argument r of at least 2^-20 the value is
// formed to within about 2^-64 of itself: x - k pi/2 with pi/2 in three
// parts (the first two short enough that their products with k are exact),
// then r = i/64 + d with sin and cos of i/64 from a table of double-doubles,
// sin(i/64 + d) = S + C d + S (cos d - 1) + C (sin d - d) (and likewise for
// cos), the product C d exact and the small rest in double. When that sum
// rounds to a double with certainty under a bound of 2^-62 of the result,
// the double is the correctly rounded value; otherwise (a few calls in a
// thousand) the careful evaluation above decides.

constexpr double kFastP1 = 0x1.921fb54400000p+0;   // 32 bits of pi/2
constexpr double kFastP2 = 0x1.0b4611a600000p-34;  // the next 32 bits
constexpr double kFastP3 = 0x1.3198a2e037073p-69;  // the next 53 bits
constexpr double kFastLimit = 0x1p20;
constexpr int kTableSteps = 64;  // the table holds i/64 for i = 0 ... 50,
constexpr int kTableSize = 51;   // just beyond pi/4

struct TableEntry {
  DD sin;
  DD cos;
};

// Made once, from the careful Taylor sums, on first use.
const TableEntry& TableAt(int i) {
  static const std::array<TableEntry, kTableSize> table = [] {
    std::array<TableEntry, kTableSize> t{};
    for (int j = 0; j < kTableSize; ++j) {
      const DD x = {static_cast<double>(j) / kTableSteps, 0.0};
      t[static_cast<std::size_t>(j)] = {SinSmall(x), CosSmall(x)};
    }
    return t;
  }();
  return table[static_cast<std::size_t>(i)];
}

// The double nearest to hi + lo, where lo is known to within err, or false
// when the bound leaves the rounding open. |lo| is far below |hi|.
bool RoundCertain(double hi, double lo, double err, double& out) {
  const double y = hi + lo;
  const double d = lo - (y - hi);  // hi + lo - y, exactly
  // Half the spacing of doubles at y (a normal number here); below a power
  // of two the spacing halves, so there the smaller one counts.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &y, sizeof bits);
  const std::uint64_t exponent = (bits >> 52) & 0x7FF;
  const bool power = (bits & 0xFFFFFFFFFFFFFull) == 0;
  const std::uint64_t halfBits = (exponent - (power ? 54 : 53)) << 52;
  double half = 0.0;
  std::memcpy(&half, &halfBits, sizeof half);
  if (std::fabs(d) + err >= half) return false;
  out = y;
  return true;
}

bool FastSinCos(double x, bool cosine, double& out) {
  const double ax = std::fabs(x);
  if (!(ax <= kFastLimit)) return false;
  // The nearest multiple of pi/2: truncation is the floor here (ax >= 0).
  const std::int64_t multiple = static_cast<std::int64_t>(ax * kTwoOverPiD + 0.5);
  const double k = static_cast<double>(multiple);
  const double a = ax - k * kFastP1;  // exact
  const DD s = TwoSum(a, -(k * kFastP2));
  DD r = QuickTwoSum(s.hi, s.lo - k * kFastP3);
  if (std::fabs(r.hi) < 0x1p-20) return false;
  int q = static_cast<int>(multiple & 3);
  if (cosine) q = (q + 1) & 3;
  // sin(-r) = -sin r, cos(-r) = cos r.
  bool negate = (q & 2) != 0;
  if (r.hi < 0) {
    r = {-r.hi, -r.lo};
    if (!(q & 1)) negate = !negate;
  }
  const int i = static_cast<int>(r.hi * kTableSteps + 0.5);
  if (i >= kTableSize) return false;
  const TableEntry& e = TableAt(i);
  const double d = r.hi - static_cast<double>(i) / kTableSteps;  // exact, |d| <= 1/128
  const double z = d * d;
  // cos d - 1 and sin d - d, to d^6 and d^7.
  const double cosLess = z * (-0.5 + z * (0x1.5555555555555p-5 + z * -0x1.6c16c16c16c17p-10));
  const double sinLess =
      d * z * (-0x1.5555555555555p-3 + z * (0x1.1111111111111p-7 + z * -0x1.a01a01a01a01ap-13));
  double hi = 0.0;
  double lo = 0.0;
  if (q & 1) {
    // cos(i/64 + d + r.lo) = C - S d + C (cos d - 1) - S (sin d - d)
    //                        - r.lo (S + C d)
    const DD p = TwoProd(e.sin.hi, d);
    const DD sum = TwoSum(e.cos.hi, -p.hi);
    hi = sum.hi;
    lo = (((((e.cos.hi * cosLess - e.sin.hi * sinLess) - r.lo * (e.sin.hi + e.cos.hi * d)) -
            e.sin.lo * d) +
           e.cos.lo) -
          p.lo) +
         sum.lo;
  } else {
    // sin(i/64 + d + r.lo) = S + C d + S (cos d - 1) + C (sin d - d)
    //                        + r.lo (C - S d)
    const DD p = TwoProd(e.cos.hi, d);
    const DD sum = TwoSum(e.sin.hi, p.hi);
    hi = sum.hi;
    lo = (((((e.sin.hi * cosLess + e.cos.hi * sinLess) + r.lo * (e.cos.hi - e.sin.hi * d)) +
            e.cos.lo * d) +
           e.sin.lo) +
          p.lo) +
         sum.lo;
  }
  double y = 0.0;
  if (!RoundCertain(hi, lo, 0x1p-62 * std::fabs(hi), y)) return false;
  if (negate) y = -y;
  if (!cosine && x < 0) y = -y;
  out = y;
  return true;
}

// ---- sin and cos, near enough ----
// The quick way's reduction in one double: k pi/2 - k P1 is exact (k P1 has
// at most 53 bits and lies within a factor of two of |x|), the two other
// parts add two roundings below 2^-53 each, and k (pi/2 - (P1 + P2 + P3))
// is below 2^-100. Then Taylor sums to r^13 and r^14: their remainders stay
// below 2^-45 for |r| <= pi/4 plus a little, the roundings of the sums
// below 2^-50; within 2^-44 altogether.
double NearSinCos(double x, bool cosine) {
  const double ax = std::fabs(x);
  if (!(ax <= kFastLimit)) return cosine ? Cos(x) : Sin(x);
  const std::int64_t multiple = static_cast<std::int64_t>(ax * kTwoOverPiD + 0.5);
  const double k = static_cast<double>(multiple);
  const double r = ((ax - k * kFastP1) - k * kFastP2) - k * kFastP3;
  int q = static_cast<int>(multiple & 3);
  if (cosine) q = (q + 1) & 3;
  // Taylor sums by Horner's rule, highest term first: sin to r^13, cos to
  // r^14 (the factorials are exact doubles).
  const double z = r * r;
  double v = 0.0;
  if (q & 1) {
    v = 1.0 / 87178291200.0;  // 1/14!
    for (double c : {1.0 / 479001600, 1.0 / 3628800, 1.0 / 40320, 1.0 / 720, 1.0 / 24, 1.0 / 2}) {
      v = c - z * v;
    }
    v = 1.0 - z * v;
  } else {
    v = 1.0 / 6227020800.0;  // 1/13!
    for (double c : {-1.0 / 39916800, 1.0 / 362880, -1.0 / 5040, 1.0 / 120, -1.0 / 6}) {
      v = c + z * v;
    }
    v = r + r * (z * v);
  }
  if (q & 2) v = -v;
  if (!cosine && std::signbit(x)) v = -v;
  return v;
}

}  // namespace

double SinNear(double x) { return NearSinCos(x, false); }

double CosNear(double x) { return NearSinCos(x, true); }

double Sin(double x) {
  double y = 0.0;
  return FastSinCos(x, false, y) ? y : SinCos(x, false);
}

double Cos(double x) {
  double y = 0.0;
  return FastSinCos(x, true, y) ? y : SinCos(x, true);
}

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
