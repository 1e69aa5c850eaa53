// SPDX-License-Identifier: GPL-3.0-or-later
// Where a coarse grid, a pole, an overflow or rounding could make a program
// print something untrue: the zero at a grid point, zeros within their own
// step, poles told from zeros, no integral across a pole, stationary points
// by the sign change of f', fits far from 0 or without a unique solution,
// and a root that the textbook formula cancels. Named rows end to end
// through the replay, each with its true answer worked out in the comment
// above it, then properties over random decimal answers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "expected_values.h"
#include "system_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct TrueCase {
  const char* name;
  std::string script;
  const char* terminal;  // where the answer is read: "term" (the log) or "term1"
  std::string expected;  // a part of that text
};

class TrueAnswers : public SystemTest, public ::testing::WithParamInterface<TrueCase> {};

TEST_P(TrueAnswers, PrintTheTruth) {
  const TrueCase& c = GetParam();
  Run(c.script);
  const std::string text =
      std::string(c.terminal) == "term" ? ReadFile("terminal.txt") : AllText(c.terminal);
  EXPECT_NE(text.find(c.expected), std::string::npos) << text.substr(text.size() > 900 ? text.size() - 900 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrueAnswers,
    ::testing::Values(
        // 2 sin x on -2 .. 2 step 0.5: the grid meets 0 exactly (-2 + 4 * 0.5),
        // where sin is 0; the only zero, listed once at the grid point.
        TrueCase{"zero_on_a_grid_point", "@start 2\n2\n0\n1\n0\n2\n-2\n0.5\n2\n20\n20\n", "term",
                 "\n Nullstellen:  \n i= 0 x=0 ;  \n Hochpunkte: "},
        // sin(2x + 0.5) on -3 .. 3 step 1 is 0 at (k pi - 0.5) / 2: -1.82, -0.25,
        // 1.32 and 2.89; the signs change in the steps from -2, -1, 1 and 2.
        // The secant of the step before lands in the step from -2 (at -1.0112)
        // but outside the other three (at -1.74, -4.03, 1.38): there the chord
        // of the step itself gives the zero, x + y / (y - yr): -0.3246, 1.3797
        // and 2.8196.
        TrueCase{"zeros_within_their_steps", "@start 2\n1\n0.5\n2\n0\n2\n-3\n1\n3\n20\n20\n",
                 "term",
                 "\n Nullstellen:  \n i= 0 x=-1.0112 ;  \n i= 1 x=-0.324612 ;  \n i= 2 "
                 "x=1.37974 ;  \n i= 3 x=2.81963 ;  \n Hochpunkte: "},
        // -4 / (-1 + 5 exp(-t)) has its pole where exp(-t) = 1/5, t = ln 5 =
        // 1.60944, inside -15 .. 15, and no zero: no integral exists.
        TrueCase{"no_integral_across_a_pole", "@start 10\n-1\n4\n0.25\n1\n", "term",
                 "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte: "
                 "\n Integral im Bereich von x = -15 bis 15 existiert nicht wegen der Polstelle "
                 "bei x = 1.60944 "},
        // 50 / (1 + 49 exp(-100 t)) is positive everywhere; exp(-100 t)
        // overflows for t < -7.09, where the quotient comes out 0.
        TrueCase{"overflow_is_no_zero", "@start 10\n1\n50\n2\n1\n", "term",
                 "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte: "},
        // f = 5 + x - 3x^2 - 5x^3 on -3 .. 3 step 1: f' = 1 - 6x - 15x^2 is -8
        // at -1 and 1 at 0 (a minimum, true at x = -0.527), 1 at 0 and -20 at 1
        // (a maximum, true at 0.127); f'' = -6 - 30x is 0 at -0.2. The secant
        // estimate of the minimum, -1/9, has f'' < 0 there.
        TrueCase{"stationary_points_by_sign_change",
                 "@start 1\n3\n5\n1\n-3\n-5\n2\n-3\n1\n3\n20\n20\n", "term",
                 "\n Hochpunkte: \n i= 0 x=0.047619 y=5.04028;  \n Tiefpunkte:  \n i= 0 "
                 "x=-0.111111  y=4.85871;  \n Wendepunkte:  \n i= 0 x=-0.2 y=4.72 ;  "},
        // (x + 0.7)^3 rises through a saddle at -0.7: no extremum, one
        // inflection point there.
        TrueCase{"saddle_is_no_extremum", "@start 1\n3\n0.343\n1.47\n2.1\n1\n1\n", "term",
                 "\n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte:  \n i= 0 x=-0.7 y="},
        // The parabola through (500, 1), (501, 3), (502, 2): 1 + 2 (x - 500)
        // - 1.5 (x - 500)(x - 501) = -1.5 x^2 + 1503.5 x - 376749.
        TrueCase{"fit_far_from_zero", "@start 3\n3\n3\n1\n500\n1\n1\n501\n3\n1\n502\n2\n1\n1\n",
                 "term",
                 "\n Koeffizienten: j= 0  c: -376749.0000  \n Koeffizienten: j= 1  c: 1503.5000  "
                 "\n Koeffizienten: j= 2  c:  -1.5000  "},
        // Weighted pairs at only x = -0.2 and x = 0.7 leave a parabola
        // undetermined (any one through the two weighted means fits).
        TrueCase{"fit_without_unique_parabola",
                 "@start 3\n4\n3\n1\n-0.2\n1\n0.3\n-0.2\n0.4\n1\n0.7\n2\n0.9\n0.7\n-1\n1\n1\n",
                 "term1", "Fehler: 2"},
        // 1e-13 x^2 - 1000 x + 250: the zeros are 1e16 and, from x1 x2 = c/a,
        // 250 / 1000 = 0.25 (to 1e-17); the textbook formula subtracts two
        // numbers near 5e15 for it.
        TrueCase{"small_root_without_cancellation", "@start 0\n1e-13\n-1000\n250\n1\n@click 1 1\n",
                 "term1", "N(10000000000000000.00 / 0) ; N( 0.25 / 0)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The report's zero list, each entry's x.
std::vector<double> ListedZeros(const std::string& log) {
  std::vector<double> out;
  const size_t from = log.find("\n Nullstellen:  ");
  const size_t to = log.find("\n Hochpunkte: ", from);
  if (from == std::string::npos || to == std::string::npos) return out;
  for (size_t at = log.find("\n i= ", from); at != std::string::npos && at < to;
       at = log.find("\n i= ", at + 1)) {
    out.push_back(std::atof(log.c_str() + log.find("x=", at) + 2));
  }
  return out;
}

// A decimal with `digits` after the point, as typed.
std::string Decimal(std::mt19937& random, double low, double high, int digits) {
  std::uniform_real_distribution<double> value(low, high);
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value(random));
  return text;
}

// a sin(c x + b) + d with decimal parameters on a coarse grid, often too
// coarse for the curve: every listed zero lies within a step of a true zero,
// and every step after the first whose values change sign lists one (none
// is taken for a pole: the sine has none).
TEST_F(SystemTest, CoarseGridZerosLieInTheirOwnSteps) {
  std::mt19937 random(31);
  for (int trial = 0; trial < 60; ++trial) {
    const std::string a = Decimal(random, 0.3, 3, 1), b = Decimal(random, -2, 2, 2);
    const std::string c = Decimal(random, 0.5, 9, 2), d = Decimal(random, -0.8, 0.8, 1);
    const std::string xa = Decimal(random, -5, -1, 1), dx = Decimal(random, 0.3, 1.3, 1);
    const std::string xe = Decimal(random, 2, 8, 1);
    SCOPED_TRACE(a + " sin(" + c + " x + " + b + ") + " + d + " on " + xa + " .. " + xe +
                 " step " + dx);
    ws = Workspace{};
    Run("@start 2\n" + a + "\n" + b + "\n" + c + "\n" + d + "\n2\n" + xa + "\n" + dx + "\n" +
        xe + "\n20\n20\n@ende\n");
    const std::vector<double> zeros = ListedZeros(ReadFile("terminal.txt"));
    const double pa = std::atof(a.c_str()), pb = std::atof(b.c_str());
    const double pc = std::atof(c.c_str()), pd = std::atof(d.c_str());
    const double start = std::atof(xa.c_str()), step = std::atof(dx.c_str());
    const double end = std::atof(xe.c_str());
    auto f = [&](double x) { return pa * std::sin(pc * x + pb) + pd; };
    // The true zeros: c x + b = s + 2 k pi or pi - s + 2 k pi, s = asin(-d/a).
    std::vector<double> truth;
    const double s = std::asin(-pd / pa);
    for (int k = -20; k <= 20; ++k) {
      for (double phase : {s, kPi - s}) truth.push_back((phase + 2 * kPi * k - pb) / pc);
    }
    for (double z : zeros) {
      double nearest = HUGE_VAL;
      for (double t : truth) nearest = std::min(nearest, std::fabs(z - t));
      EXPECT_LE(nearest, step * (1 + 1e-6)) << "listed zero " << z;
    }
    // Each sign change between grid points (the first step excepted: the
    // table pass examines the steps from the second point on) lists a zero
    // within the step, "%g" rounding aside.
    for (int k = 1; GridPoint(start, step, k + 1) <= end + step / 2; ++k) {
      const double x = GridPoint(start, step, k), xr = x + step;
      if (!(f(x) * f(xr) < 0)) continue;
      const bool listed = std::any_of(zeros.begin(), zeros.end(), [&](double z) {
        return z >= x - 1e-5 * std::fabs(x) - 1e-9 && z <= xr + 1e-5 * std::fabs(xr) + 1e-9;
      });
      EXPECT_TRUE(listed) << "no zero listed between " << x << " and " << xr;
    }
  }
}

// Logistic curves a S / (a + (S - a) exp(-S k t)) with decimal answers: a
// pole lies where exp(-S k t) = a / (a - S), where that is positive. The
// integral line says so exactly when the pole lies between two rows, and the
// curve, which is never 0, lists no zero.
TEST_F(SystemTest, LogisticPolesLeaveNoIntegralAndNoZero) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    const std::string a = Decimal(random, -3, 3, 1), s = Decimal(random, 0.5, 9, 1);
    const std::string k = Decimal(random, 0.05, 0.9, 2);
    const double pa = std::atof(a.c_str()), ps = std::atof(s.c_str());
    const double pk = std::atof(k.c_str());
    if (pa == 0 || pa == ps) continue;
    SCOPED_TRACE("a = " + a + ", S = " + s + ", k = " + k);
    ws = Workspace{};
    Run("@start 10\n" + a + "\n" + s + "\n" + k + "\n1\n@ende\n");
    const std::string log = ReadFile("terminal.txt");
    EXPECT_TRUE(ListedZeros(log).empty());
    const double ratio = pa / (pa - ps);
    const double pole = ratio > 0 ? -std::log(ratio) / (ps * pk) : HUGE_VAL;
    const std::string poleAt = "existiert nicht wegen der Polstelle bei x = ";
    const size_t at = log.find(poleAt);
    if (std::fabs(pole) < 14.99) {
      ASSERT_NE(at, std::string::npos) << "pole at " << pole;
      EXPECT_TRUE(PrintedNear(log.substr(at + poleAt.size()), pole, 1e-9))
          << log.substr(at + poleAt.size(), 12);
    } else if (std::fabs(pole) > 15.01) {
      EXPECT_EQ(at, std::string::npos) << "no pole in range, at " << pole;
      EXPECT_NE(log.find("\n Integralwert "), std::string::npos);
    }
  }
}

// The least-squares polynomial of degree m through (x, y) with unit weights,
// by Householder reflections on the columns 1, u, u^2, ... of the centred
// variable u = (x - centre) / half, in long double, converted to powers of
// x: a method of its own, accurate far beyond the fits asked for below.
std::vector<long double> ReferenceFit(const std::vector<double>& x, const std::vector<double>& y,
                                      int m) {
  const int rows = static_cast<int>(x.size()), cols = m + 1;
  const long double low = *std::min_element(x.begin(), x.end());
  const long double high = *std::max_element(x.begin(), x.end());
  const long double centre = (low + high) / 2, half = (high - low) / 2;
  std::vector<std::vector<long double>> q(rows, std::vector<long double>(cols));
  std::vector<long double> r(y.begin(), y.end());
  for (int i = 0; i < rows; ++i) {
    const long double u = (x[i] - centre) / half;
    long double p = 1;
    for (int j = 0; j < cols; ++j, p *= u) q[i][j] = p;
  }
  for (int j = 0; j < cols; ++j) {
    long double norm = 0;
    for (int i = j; i < rows; ++i) norm += q[i][j] * q[i][j];
    norm = std::sqrt(norm);
    const long double alpha = q[j][j] > 0 ? -norm : norm;
    std::vector<long double> v(rows, 0);
    for (int i = j; i < rows; ++i) v[i] = q[i][j];
    v[j] -= alpha;
    long double vv = 0;
    for (int i = j; i < rows; ++i) vv += v[i] * v[i];
    for (int k = j; k < cols; ++k) {
      long double dot = 0;
      for (int i = j; i < rows; ++i) dot += v[i] * q[i][k];
      for (int i = j; i < rows; ++i) q[i][k] -= 2 * dot / vv * v[i];
    }
    long double dot = 0;
    for (int i = j; i < rows; ++i) dot += v[i] * r[i];
    for (int i = j; i < rows; ++i) r[i] -= 2 * dot / vv * v[i];
  }
  std::vector<long double> a(cols);
  for (int j = cols - 1; j >= 0; --j) {
    long double s = r[j];
    for (int k = j + 1; k < cols; ++k) s -= q[j][k] * a[k];
    a[j] = s / q[j][j];
  }
  // sum a_j ((x - centre) / half)^j in powers of x, by Horner's rule.
  std::vector<long double> c(cols, 0);
  for (int j = m; j >= 0; --j) {
    for (int i = m; i >= 1; --i) c[i] = c[i] * (-centre / half) + c[i - 1] / half;
    c[0] = c[0] * (-centre / half) + a[j];
  }
  return c;
}

// Fits of degree 2 to 4 to a few points far from 0 (x near 10, 100, 1000 or
// 10000, decimals): each is refused with code 2, or every coefficient and
// fitted value printed is the true one.
TEST_F(SystemTest, IllConditionedFitsAreRefusedOrRight) {
  std::mt19937 random(5);
  int refused = 0, printed = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 5 + trial % 3, d = 3 + trial % 3;  // pairs, coefficients
    const double base = std::pow(10.0, 1 + trial % 4);
    std::string script = "@start 3\n" + std::to_string(n) + "\n" + std::to_string(d) + "\n1\n";
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      const std::string xi = Decimal(random, base + 2 * i, base + 2 * i + 1.5, 1);
      const std::string yi = Decimal(random, -5, 5, 1);
      script += xi + "\n" + yi + "\n1\n";
      x.push_back(std::atof(xi.c_str()));
      y.push_back(std::atof(yi.c_str()));
    }
    SCOPED_TRACE(script);
    ws = Workspace{};
    Run(script + "1\n@ende\n");
    if (AllText("term1").find("Fehler: 2") != std::string::npos) {
      ++refused;
      continue;
    }
    ++printed;
    const std::vector<long double> c = ReferenceFit(x, y, d - 1);
    const std::string log = ReadFile("terminal.txt");
    for (int j = 0; j < d; ++j) {
      const std::string label = "\n Koeffizienten: j= " + std::to_string(j) + "  c: ";
      const size_t at = log.find(label);
      ASSERT_NE(at, std::string::npos);
      const double shown = std::atof(log.c_str() + at + label.size());
      const double exact = static_cast<double>(c[j]);
      // %8.4f or %e: off by the last digit shown at most.
      EXPECT_LE(std::fabs(shown - exact), 1e-4 + 1e-6 * std::fabs(exact))
          << "c[" << j << "] = " << exact;
    }
    for (int i = 0; i < n; ++i) {
      long double value = 0, power = 1;
      for (int j = 0; j < d; ++j, power *= x[i]) value += c[j] * power;
      const size_t at = log.find("\n j: " + std::to_string(i) + " x:");
      ASSERT_NE(at, std::string::npos);
      const double shown = std::atof(log.c_str() + log.find("yb:", at) + 3);
      EXPECT_LE(std::fabs(shown - static_cast<double>(value)), 0.0051) << "yb[" << i << "]";
    }
  }
  // Both outcomes occur in this set: near 10 the fits are carried, near
  // 10000 the quartics are not.
  EXPECT_GT(refused, 0);
  EXPECT_GT(printed, 0);
}

}  // namespace
