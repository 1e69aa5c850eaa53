// SPDX-License-Identifier: GPL-3.0-or-later
// The quick way to sin and cos: the correctly rounded value where a short
// evaluation settles it (QuickSinCos, tried first by num::Sin and num::Cos),
// checked against the careful evaluation by the tests.
#include "numerics/sincos_fast.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numerics/double_double.h"
#include "numerics/elementary.h"

namespace num {

using namespace dd;

namespace {

// ---- sin and cos, the quick way ----
// For |x| <= 2^20 and a reduced argument r of at least 2^-20 the value is
// formed to within about 2^-64 of itself: x - k pi/2 with pi/2 in three
// parts (the first two short enough that their products with k are exact),
// then r = i/64 + d with sin and cos of i/64 from a table of double-doubles,
// sin(i/64 + d) = S + C d + S (cos d - 1) + C (sin d - d) (and likewise for
// cos), the product C d exact and the small rest in double. When that sum
// rounds to a double with certainty under a bound of kQuickBound (2^-62) of
// the result, the double is the correctly rounded value; otherwise (a few
// calls in a thousand) the careful evaluation of elementary.cpp decides.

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

}  // namespace

bool QuickSinCos(double x, bool cosine, double& out) {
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
  if (!RoundCertain(hi, lo, kQuickBound * std::fabs(hi), y)) return false;
  if (negate) y = -y;
  if (!cosine && x < 0) y = -y;
  out = y;
  return true;
}

}  // namespace num
