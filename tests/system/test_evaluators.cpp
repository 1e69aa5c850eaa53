// SPDX-License-Identifier: GPL-3.0-or-later
// The function evaluators: the documented values, and bit-identity of the
// polynomial sums with the literal definition that recomputes every power.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "numerics/evaluators.h"
#include "workspace/workspace.h"

namespace {

// These tests pin the function evaluators, which take coefficients and model parameters from the
// global workspace ws rather than as arguments. Each test therefore resets ws and fills it before
// the first call. A table of fixed cases and a few limits cover the expected values. The
// randomised tests then compare the polynomial sums with literal loops, and the many-value forms
// with the single-value ones, bit for bit through SameBits.
struct ValueCase {
  const char* name;
  // Called only inside the test body, after ws has been filled; a plain function pointer suffices
  // because the lambdas capture nothing.
  double (*eval)();
  double expected;
};

void SetQuadraticCoefficients() {
  ws = Workspace{};
  ws.polyCoef[0] = -1;
  ws.polyCoef[2] = 1;  // x^2 - 1
}

class EvaluatorValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EvaluatorValue, GivesDocumentedValue) {
  // Must come before the parameters are set, since it replaces the whole workspace.
  SetQuadraticCoefficients();
  ws.param1 = 3;
  ws.param2 = 5;
  ws.param3 = 0.5;
  // Exact comparison, with no tolerance.
  EXPECT_EQ(GetParam().eval(), GetParam().expected);
}

// The first polynomial argument counts coefficients and is not the degree: with 3, x^2 - 1 at 2
// gives 3, 4 and 2 for the value and its two derivatives. With 2, the x^2 term drops out, so the
// second derivative is 0. The generator's names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, EvaluatorValue,
    ::testing::Values(
        ValueCase{"power_zero_of_zero", [] { return Power(0, 0.0); }, 1.0},
        ValueCase{"power_odd_negative", [] { return Power(3, -2.0); }, -8.0},
        ValueCase{"power_negative_count", [] { return Power(-1, 5.0); }, 1.0},
        ValueCase{"value_x2_minus_1_at_2", [] { return PolyValue(3, 2.0); }, 3.0},
        ValueCase{"deriv1_at_2", [] { return PolyDeriv1(3, 2.0); }, 4.0},
        ValueCase{"deriv2_at_2", [] { return PolyDeriv2(3, 2.0); }, 2.0},
        ValueCase{"deriv2_of_line_is_0", [] { return PolyDeriv2(2, 7.5); }, 0.0},
        ValueCase{"deriv1_of_constant_is_0", [] { return PolyDeriv1(1, -3.0); }, 0.0},
        ValueCase{"value_of_no_coefficients", [] { return PolyValue(0, 4.0); }, 0.0},
        ValueCase{"sine_at_0", [] { return SineModel(0, 1, 0, 1, 0); }, 0.0},
        ValueCase{"sine_top", [] { return SineModel(M_PI / 2, 2, 0, 1, 3); }, 5.0},
        ValueCase{"sine_bottom", [] { return SineModel(-M_PI / 2, 2, 0, 1, 3); }, 1.0},
        ValueCase{"saturation_at_0", [] { return SaturationModel(0); }, 3.0 - 5.0},
        ValueCase{"logistic_at_0", [] { return LogisticModel(0); }, 3.0},
        ValueCase{"linexp_at_0", [] { return LinExpModel(0); }, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Evaluators, LogisticTendsToSaturation) {
  ws = Workspace{};
  ws.param1 = 2;
  ws.param2 = 10;
  ws.param3 = 0.3;
  EXPECT_NEAR(LogisticModel(40), 10.0, 1e-9);
  EXPECT_LT(LogisticModel(1), LogisticModel(2));
}

TEST(Evaluators, CountAboveTheArrayReadsNoFurther) {
  ws = Workspace{};
  // With every coefficient 1 and x = 1, the value counts the coefficients, 100, and the first
  // derivative adds their indices, 0 + 1 + ... + 99 = 4950. A read past the array would most
  // likely disturb these sums.
  for (double& c : ws.polyCoef) c = 1;
  EXPECT_EQ(PolyValue(1000, 1.0), 100.0);
  EXPECT_EQ(PolyDeriv1(1000, 1.0), 4950.0);
}

// The definitions, literally: every power rebuilt by Power.
double LiteralValue(int n, double x) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s = s + Power(i, x) * ws.polyCoef[i];
  return s;
}
double LiteralDeriv1(int n, double x) {
  double s = 0.0;
  // Starting at 1 keeps the exponent from going negative. The grouping matters: the index
  // multiplies the coefficient first, then the power, and regrouping could round differently and
  // break the bit comparison.
  for (int i = 1; i < n; ++i) s = Power(i - 1, x) * (i * ws.polyCoef[i]) + s;
  return s;
}
double LiteralDeriv2(int n, double x) {
  double s = 0.0;
  // The factors i and i - 1 are applied one after the other; multiplying them together first could
  // change the last bit.
  for (int i = 2; i < n; ++i) s = Power(i - 2, x) * ((i * ws.polyCoef[i]) * (i - 1)) + s;
  return s;
}

// Equal bits; two NaNs count as equal whatever their payload.
bool SameBits(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  // Unlike ==, comparing bits tells 0.0 from -0.0.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(Evaluators, PolynomialSumsAreBitIdenticalToLiteralDefinition) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> coefficient(-50.0, 50.0);
  std::uniform_real_distribution<double> near(-3.0, 3.0);
  std::uniform_real_distribution<double> wide(-40.0, 40.0);
  std::uniform_real_distribution<double> huge(-1e4, 1e4);
  for (int round = 0; round < 20; ++round) {
    ws = Workspace{};
    for (double& c : ws.polyCoef) c = coefficient(random);
    // Runs from no coefficients to the full array, both ends included.
    for (int n = 0; n <= kPolySize; ++n) {
      // Ten x lie within 3 of zero, ten within 40, five within 1e4, and five on the grid from
      // -12.5 to -12.1. Only the third group can overflow: 1e4 to the 99th is 1e396, while 40 to
      // the 99th is about 1e158. Infinities of opposite sign then sum to NaN.
      for (int k = 0; k < 30; ++k) {
        // Small and large x, exact grid points and values whose high powers
        // overflow to infinity.
        const double x = k < 10   ? near(random)
                         : k < 20 ? wide(random)
                         : k < 25 ? huge(random)
                                  : -15.0 + 0.1 * k;
        ASSERT_TRUE(SameBits(PolyValue(n, x), LiteralValue(n, x))) << n << " " << x;
        ASSERT_TRUE(SameBits(PolyDeriv1(n, x), LiteralDeriv1(n, x))) << n << " " << x;
        ASSERT_TRUE(SameBits(PolyDeriv2(n, x), LiteralDeriv2(n, x))) << n << " " << x;
      }
    }
  }
}

// Many values at once against one by one: one and two full blocks, a rest, and blocks
// that mix ordinary, overflowing and non-finite x.
TEST(Evaluators, ManyValuesAreBitIdenticalToOneByOne) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> coefficient(-50.0, 50.0);
  std::uniform_real_distribution<double> wide(-40.0, 40.0);
  ws = Workspace{};
  for (double& c : ws.polyCoef) c = coefficient(random);
  constexpr int kCount = 37;
  double xs[kCount];
  for (double& x : xs) x = wide(random);
  // Overflow depends on the count: 1e5 to the 16th, the highest power for 17 coefficients, is
  // still finite, whereas the 62nd is not.
  xs[3] = 1e5;  // high powers overflow
  xs[9] = -1e5;
  xs[12] = std::numeric_limits<double>::infinity();
  xs[17] = std::numeric_limits<double>::quiet_NaN();
  xs[20] = 0.0;
  xs[30] = -std::numeric_limits<double>::infinity();
  struct Sum {
    double (*one)(int, double);
    void (*many)(int, const double*, double*, int);
  };
  // Each pair must name the same sum, since the single-value function supplies the expected
  // result.
  const Sum sums[] = {{PolyValue, PolyValues},
                      {PolyDeriv1, PolyDeriv1Values},
                      {PolyDeriv2, PolyDeriv2Values}};
  for (const Sum& sum : sums) {
    // 1000 exceeds the array, so both forms must limit the count alike.
    for (int n : {0, 1, 2, 3, 17, kPolySize, 1000}) {
      for (int count : {0, 1, 8, 9, 15, 16, 17, 32, kCount}) {
        // Left uninitialised, as only the first count entries, those the call has to write, are
        // compared.
        double ys[kCount];
        sum.many(n, xs, ys, count);
        for (int k = 0; k < count; ++k) {
          ASSERT_TRUE(SameBits(ys[k], sum.one(n, xs[k]))) << n << " " << count << " " << k;
        }
      }
    }
  }
}

}  // namespace
