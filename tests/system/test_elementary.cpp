// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own sin, cos, exp and hypot: correctly rounded on random
// arguments of every range (checked against 113-bit quadruple precision,
// where the compiler has it), and the special values of the C functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "numerics/elementary.h"
#include "numerics/sincos_fast.h"
#include "tests/missing.h"

#ifdef TAMBRIX_QUADMATH
#include <quadmath.h>
#endif

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

#ifdef TAMBRIX_QUADMATH
struct Range {
  const char* name;
  double low, high;
  bool logarithmic;  // low and high are powers of ten, either sign
};

TEST(Elementary, CorrectlyRoundedOnRandomArguments) {
  const Range kRanges[] = {{"small", -1, 1, false},
                           {"moderate", -1e4, 1e4, false},
                           {"Cody-Waite limit", 6e7, 7e7, false},
                           {"huge", 8, 308, true},
                           {"exp", -745, 709.7, false}};
  std::mt19937_64 rng(18);
  for (const Range& range : kRanges) {
    std::uniform_real_distribution<double> draw(range.low, range.high);
    for (int i = 0; i < 20000; ++i) {
      double x = draw(rng);
      if (range.logarithmic) x = std::pow(10.0, x) * ((rng() & 1) ? -1 : 1);
      const __float128 q = x;
      ASSERT_TRUE(SameBits(num::Sin(x), static_cast<double>(sinq(q)))) << range.name << " sin " << x;
      ASSERT_TRUE(SameBits(num::Cos(x), static_cast<double>(cosq(q)))) << range.name << " cos " << x;
      if (x > -746 && x < 710) {
        ASSERT_TRUE(SameBits(num::Exp(x), static_cast<double>(expq(q)))) << range.name << " exp " << x;
      }
    }
  }
  // hypot over the whole exponent range, with b far below a as well.
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 20000; ++i) {
    const double a = std::ldexp(unit(rng), static_cast<int>(rng() % 2000) - 1000);
    const double b = i % 2 ? a * unit(rng) : std::ldexp(unit(rng), static_cast<int>(rng() % 2000) - 1000);
    ASSERT_TRUE(SameBits(num::Hypot(a, b), static_cast<double>(hypotq(a, b)))) << a << " " << b;
  }
}
#else
TEST(Elementary, CorrectlyRoundedOnRandomArguments) {
  SKIP_FOR_MISSING("GCC's quadruple precision (libquadmath, with g++), the reference, is missing");
}
#endif

// Where the quick way answers, it gives the careful evaluation's bits: ten
// million arguments over its whole range, small ones (no reduction), and
// ones next to multiples of pi/2 (where the reduction cancels most). About
// one answer in 400,000 lies so near a rounding boundary that only the
// quick way's margin (kQuickBound) keeps it from rounding the other way.
TEST(Elementary, QuickSinCosGivesTheCarefulValues) {
  std::mt19937_64 rng(24);
  std::uniform_real_distribution<double> wide(-0x1p20, 0x1p20);
  std::uniform_real_distribution<double> unit(-1, 1);
  long answered = 0;
  long differing = 0;
  constexpr int kArguments = 10000000;
  for (int i = 0; i < kArguments; ++i) {
    double x = 0.0;
    switch (i % 4) {
      case 0: x = wide(rng); break;
      case 1: x = unit(rng) * 8; break;
      case 2: x = unit(rng) * 1000; break;
      default:
        x = std::floor(std::fabs(wide(rng)) / 1.5707963267948966) * 1.5707963267948966 +
            unit(rng) * 1e-3;
    }
    const bool cosine = (i / 4) % 2 != 0;
    double quick = 0.0;
    if (!num::QuickSinCos(x, cosine, quick)) continue;
    ++answered;
    const double careful = cosine ? num::CarefulCos(x) : num::CarefulSin(x);
    if (!SameBits(quick, careful) && ++differing <= 5) {
      ADD_FAILURE() << (cosine ? "cos " : "sin ") << std::hexfloat << x << ": quick " << quick
                    << ", careful " << careful;
    }
  }
  EXPECT_EQ(differing, 0);
  // It answers nearly always; otherwise the comparison would say little.
  EXPECT_GT(answered, kArguments / 100 * 99);
}

TEST(Elementary, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double got, want;
  } kCases[] = {
      {num::Sin(0.0), 0.0},          {num::Sin(-0.0), -0.0},     {num::Sin(1e-300), 1e-300},
      {num::Sin(-tiny), -tiny},      {num::Cos(0.0), 1.0},       {num::Cos(-1e-20), 1.0},
      {num::Exp(0.0), 1.0},          {num::Exp(-0.0), 1.0},      {num::Exp(inf), inf},
      {num::Exp(-inf), 0.0},         {num::Exp(710.0), inf},     {num::Exp(-746.0), 0.0},
      {num::Exp(-745.0), tiny},  {num::Hypot(3, 4), 5},      {num::Hypot(-3, 0), 3},
      {num::Hypot(inf, nan), inf},   {num::Hypot(nan, -inf), inf},
      {num::Hypot(1e308, 1e308), 1.4142135623730951e308},
      {num::Hypot(3 * tiny, 4 * tiny), 5 * tiny},
  };
  for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
    EXPECT_TRUE(SameBits(kCases[i].got, kCases[i].want))
        << "case " << i << ": " << kCases[i].got << " instead of " << kCases[i].want;
  }
  for (double x : {nan, inf, -inf}) {
    EXPECT_TRUE(std::isnan(num::Sin(x))) << x;
    EXPECT_TRUE(std::isnan(num::Cos(x))) << x;
  }
  EXPECT_TRUE(std::isnan(num::Exp(nan)));
  EXPECT_TRUE(std::isnan(num::Hypot(nan, 1.0)));
  // Largest finite result, and the last argument before the overflow.
  EXPECT_EQ(num::Exp(709.782712893384), 1.7976931348622732e308);
}

}  // namespace
