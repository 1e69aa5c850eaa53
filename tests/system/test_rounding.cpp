// SPDX-License-Identifier: GPL-3.0-or-later
// The zero test that knows its rounding, on random answers in the shapes the
// programs form: a coefficient of a cross product (the plane), a dot product
// of such coefficients with a difference (the intersection's denominator),
// and the quadratic's discriminant. The true value comes from exact integer
// arithmetic on the answers counted in hundredths (or thousandths).
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "numerics/rounding.h"

namespace {

using i64 = std::int64_t;

// A typed decimal k / scale: the double that reading its digits gives.
double Typed(i64 k, double scale) { return static_cast<double>(k) / scale; }

struct Point {
  i64 x, y, z;  // hundredths (or whole numbers, with scale 1)
};

// A = (z2 - z3) y1 + (z3 - z1) y2 + (z1 - z2) y3 as the plane forms it, with
// the size of its terms; `exact` in units of 1 / scale^2.
struct Coefficient {
  double value, size;
  i64 exact;
};

Coefficient CrossTerm(i64 y1, i64 z1, i64 y2, i64 z2, i64 y3, i64 z3, double scale) {
  const double Y1 = Typed(y1, scale), Y2 = Typed(y2, scale), Y3 = Typed(y3, scale);
  const double Z1 = Typed(z1, scale), Z2 = Typed(z2, scale), Z3 = Typed(z3, scale);
  Coefficient c;
  c.value = (Z2 - Z3) * Y1 + (Z3 - Z1) * Y2 + (Z1 - Z2) * Y3;
  c.size = (std::fabs(Z2) + std::fabs(Z3)) * std::fabs(Y1) +
           (std::fabs(Z3) + std::fabs(Z1)) * std::fabs(Y2) +
           (std::fabs(Z1) + std::fabs(Z2)) * std::fabs(Y3);
  c.exact = (z2 - z3) * y1 + (z3 - z1) * y2 + (z1 - z2) * y3;
  return c;
}

// The normal (A, B, C) of the plane through three points.
struct Normal {
  Coefficient a, b, c;
};

Normal NormalOf(const Point& p1, const Point& p2, const Point& p3, double scale) {
  return {CrossTerm(p1.y, p1.z, p2.y, p2.z, p3.y, p3.z, scale),
          CrossTerm(p1.z, p1.x, p2.z, p2.x, p3.z, p3.x, scale),
          CrossTerm(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, scale)};
}

Point RandomPoint(std::mt19937& rng, i64 limit) {
  std::uniform_int_distribution<i64> d(-limit, limit);
  return {d(rng), d(rng), d(rng)};
}

bool Zero(const Coefficient& c) { return ZeroWithinRounding(c.value, c.size); }

// Whole-number answers: every term is exact, so the test says what == 0.0
// says.
TEST(ZeroWithinRounding, IntegerAnswersKeepTheirExactResult) {
  std::mt19937 rng(1);
  int zeros = 0;
  for (int trial = 0; trial < 100000; ++trial) {
    const i64 limit = trial % 2 ? 3 : 100000;  // small ranges give many true zeros
    const Normal n = NormalOf(RandomPoint(rng, limit), RandomPoint(rng, limit),
                              RandomPoint(rng, limit), 1);
    for (const Coefficient& c : {n.a, n.b, n.c}) {
      ASSERT_EQ(c.value == 0.0, c.exact == 0) << trial;
      ASSERT_EQ(Zero(c), c.exact == 0) << trial << " " << c.value;
      zeros += c.exact == 0;
    }
    // The discriminant b^2 / (4a^2) - c/a of whole numbers.
    std::uniform_int_distribution<i64> q(-limit, limit);
    i64 a = q(rng), b = q(rng), c = q(rng);
    if (a == 0) a = 1;
    const double A = Typed(a, 1), B = Typed(b, 1), C = Typed(c, 1);
    const double square = (B * B) / ((4 * A) * A), ratio = C / A;
    ASSERT_EQ(ZeroWithinRounding(square - ratio, std::fabs(square) + std::fabs(ratio)),
              b * b == 4 * a * c)
        << a << " " << b << " " << c;
  }
  EXPECT_GT(zeros, 1000);  // the cases did reach the zeros
}

// Decimal answers: a value that is zero for the decimals typed is found to
// be zero, and one that is not is never taken for zero.
TEST(ZeroWithinRounding, FindsExactlyDependentDecimalAnswers) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<i64> factor(-3, 3);
  int plainFalse = 0;  // dependent cases that == 0.0 would have missed
  for (int trial = 0; trial < 100000; ++trial) {
    const Point p1 = RandomPoint(rng, 999), p2 = RandomPoint(rng, 999);
    // P3 on the line through P1 and P2: no plane, A = B = C = 0.
    const i64 s = factor(rng);
    const Point p3 = {p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y), p1.z + s * (p2.z - p1.z)};
    const Normal line = NormalOf(p1, p2, p3, 100);
    for (const Coefficient& c : {line.a, line.b, line.c}) {
      ASSERT_EQ(c.exact, 0);
      ASSERT_TRUE(Zero(c)) << trial << " " << c.value;
      plainFalse += c.value != 0.0;
    }
    // A general plane: each coefficient is zero exactly when its true value
    // is (a true value is a multiple of 1e-4, far above the rounding).
    const Point q = RandomPoint(rng, 999);
    const Normal plane = NormalOf(p1, p2, q, 100);
    for (const Coefficient& c : {plane.a, plane.b, plane.c}) {
      ASSERT_EQ(Zero(c), c.exact == 0) << trial << " " << c.value;
    }
    // The plane's normal against a direction in the plane (P2 - P1) and one
    // off it (Q - P1 + (0, 0, 0.01)): the intersection's denominator.
    const Normal& n = plane;
    auto dot = [&](const Point& from, const Point& to) {
      const double dx = Typed(to.x, 100) - Typed(from.x, 100);
      const double dy = Typed(to.y, 100) - Typed(from.y, 100);
      const double dz = Typed(to.z, 100) - Typed(from.z, 100);
      const double value = n.a.value * dx + n.b.value * dy + n.c.value * dz;
      const double size =
          n.a.size * (std::fabs(Typed(to.x, 100)) + std::fabs(Typed(from.x, 100))) +
          n.b.size * (std::fabs(Typed(to.y, 100)) + std::fabs(Typed(from.y, 100))) +
          n.c.size * (std::fabs(Typed(to.z, 100)) + std::fabs(Typed(from.z, 100)));
      const i64 exact = n.a.exact * (to.x - from.x) + n.b.exact * (to.y - from.y) +
                        n.c.exact * (to.z - from.z);
      return std::pair{ZeroWithinRounding(value, size), exact};
    };
    const auto [inPlane, zero] = dot(p1, p2);
    ASSERT_EQ(zero, 0);
    ASSERT_TRUE(inPlane) << trial;
    const auto [offPlane, offExact] = dot(p1, Point{q.x, q.y, q.z + 1});
    ASSERT_EQ(offPlane, offExact == 0) << trial;
  }
  EXPECT_GT(plainFalse, 10000);  // == 0.0 would have missed these
}

// a (x - h)^2 with decimal a and h, typed as a, -2ah and ah^2: D = 0; one
// thousandth more in c makes D = -0.001/a, which is no zero.
TEST(ZeroWithinRounding, FindsDoubleZerosOfDecimalQuadratics) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<i64> tenths(-99, 99);
  int plainFalse = 0;
  for (int trial = 0; trial < 100000; ++trial) {
    i64 a = tenths(rng);
    if (a == 0) a = 1;
    const i64 h = tenths(rng);
    const double A = Typed(a, 10), B = Typed(-2 * a * h, 100);
    for (const i64 extra : {0, 1}) {
      const double C = Typed(a * h * h + extra, 1000);
      const double square = (B * B) / ((4 * A) * A), ratio = C / A;
      const double d = square - ratio;
      ASSERT_EQ(ZeroWithinRounding(d, std::fabs(square) + std::fabs(ratio)), extra == 0)
          << a << " " << h << " " << d;
      plainFalse += extra == 0 && d != 0.0;
    }
  }
  EXPECT_GT(plainFalse, 10000);
}

// Differences of values at neighbouring grid points: those of a straight
// line's values (and exact zeros) are noise; a slope of one part in 10^12 of
// the values is not.
TEST(DifferenceIsNoise, TellsRoundingFromSlope) {
  EXPECT_TRUE(DifferenceIsNoise(0.0, 10, 15, 0));
  EXPECT_TRUE(DifferenceIsNoise(10 - std::nextafter(10.0, 0.0), 10, 15, 0));
  EXPECT_FALSE(DifferenceIsNoise(1e-11, 10, 15, 1e-10));
  EXPECT_FALSE(DifferenceIsNoise(-1e-11, 10, 15, 1e-10));
}

}  // namespace
