// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 2 and 8 to 10 through the replay: the one table pass with its
// zeros, extrema, inflection points and integral, flat steps and rounding
// noise, the list cap, and values that overflow or are undefined.
#include <cmath>
#include <string>
#include <vector>

#include "expected_values.h"
#include "system_fixture.h"

namespace {

// The report as printed to term: per list the printed entries, each as the
// text between "x=" and the end of its line.
struct Report {
  std::vector<std::string> zeros, maxima, minima, inflections;
  std::string integral;  // the number after "Integralwert "
};

std::vector<std::string> Entries(const std::string& log, const std::string& from,
                                 const std::string& to) {
  std::vector<std::string> out;
  const size_t begin = log.find(from);
  const size_t end = log.find(to, begin);
  if (begin == std::string::npos || end == std::string::npos) return out;
  const std::string part = log.substr(begin, end - begin);
  for (size_t at = part.find("\n i= "); at != std::string::npos;
       at = part.find("\n i= ", at + 1)) {
    const size_t x = part.find("x=", at);
    const size_t eol = part.find('\n', at + 1);
    out.push_back(part.substr(x + 2, (eol == std::string::npos ? part.size() : eol) - x - 2));
  }
  return out;
}

Report ParseReport(const std::string& log) {
  Report r;
  r.zeros = Entries(log, "\n Nullstellen:  ", "\n Hochpunkte: ");
  r.maxima = Entries(log, "\n Hochpunkte: ", "\n Tiefpunkte:  ");
  r.minima = Entries(log, "\n Tiefpunkte:  ", "\n Wendepunkte: ");
  r.inflections = Entries(log, "\n Wendepunkte: ", "\n Integralwert ");
  const size_t at = log.find("\n Integralwert ");
  if (at != std::string::npos) {
    const size_t from = at + 15;
    r.integral = log.substr(from, log.find(' ', from) - from);
  }
  return r;
}

using Strings = std::vector<std::string>;

// The models as the programs evaluate them, with the parameters typed in the
// scripts below.
double Sine(double x, double a, double b, double c, double d) {
  return std::sin(c * x + b) * a + d;
}
double LinExp(double x, double a, double b, double c) { return std::exp(c * x) * b + a * x; }
double Saturation(double t, double s, double c, double k) { return s - std::exp(-k * t) * c; }
double Logistic(double t, double a, double s, double k) {
  const double e = std::exp(-s * k * t);
  return (a * s) / (a + e * (s - a));
}

constexpr double kPi = 3.14159265358979323846;

// The report's entries for points at the grid points nominally at `at` (the
// step from xa is rounded to the nearest), each with the value of f there.
Strings AtGridPoints(double (*f)(double), double xa, double dx, const std::vector<double>& at,
                     const char* beforeY, const char* after) {
  Strings out;
  for (double nominal : at) {
    const double x = GridPoint(xa, dx, static_cast<int>(std::lround((nominal - xa) / dx)));
    out.push_back(G(x) + beforeY + G(f(x)) + after);
  }
  return out;
}

TEST_F(SystemTest, SineStandardCurve) {
  Run("@start 2\n1\n0\n1\n0\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_EQ(CountOf(log, " ; y="), 301);  // table rows
  EXPECT_NE(log.find("xa=-15    dx=0.1    xe=15\n\n\n\nWertetabelle:  \n     x           y  \n"
                     " x=-15.000000 ; y=-0.650288  \n  x=-14.900000 ;"),
            std::string::npos);
  const Report r = ParseReport(log);
  ASSERT_EQ(r.zeros.size(), 9u);
  EXPECT_EQ(r.zeros[0], "-12.5662 ;  ");
  EXPECT_EQ(r.zeros[3], "-3.14126 ;  ");
  EXPECT_EQ(r.zeros[8], "12.5668 ;  ");
  auto sine = [](double x) { return Sine(x, 1, 0, 1, 0); };
  EXPECT_EQ(r.maxima, AtGridPoints(sine, -15, 0.1, {-11, -4.7, 1.6, 7.9, 14.1}, " y=", ";  "));
  EXPECT_EQ(r.maxima[2], "1.6 y=0.999574;  ");
  ASSERT_EQ(r.minima.size(), 5u);
  EXPECT_EQ(r.minima[0].substr(0, 6), "-14.1 ");
  EXPECT_EQ(r.minima[4].substr(0, 4), "11  ");
  EXPECT_EQ(r.inflections.size(), 9u);
  // The trapezoid sum of sin over a grid symmetric about 0 is 0; the grid
  // drifts by at most 300 half-ulps of 15 (3e-13), which moves the 301 values
  // weighted 0.1 by less than 1e-11 in all.
  EXPECT_TRUE(PrintedNear(r.integral, 0.0, 1e-11)) << r.integral;
  // The red curve over the frame drawn first.
  int red = 0;
  for (std::uint32_t p : kit::CurrentArea()->picture->Pixels()) red += p == 0xFF0000;
  EXPECT_GT(red, 500);
  EXPECT_EQ(ReadFile("grafik.bmp").size(), 54u + 2852u * 620u);
}

struct PassCase {
  const char* name;
  const char* script;
  double (*f)(double);  // the model with the typed parameters
  double xa, dx;        // the table's grid
  // Grid points (nominal) whose step records a zero: its secant zero is
  // printed. Each lies within a step of the true zero given beside it.
  std::vector<double> zeroSteps, trueZeros;
  std::vector<double> maxima, minima, inflections;  // grid points (nominal)
  double integral;   // the trapezoid sum, in closed form
  double tolerance;  // its rounding error, beyond the six digits printed
  double scaleY;
};

class TablePass : public SystemTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TablePass, FindsPointsAndIntegral) {
  const PassCase& c = GetParam();
  Run(c.script);
  const Report r = ParseReport(ReadFile("terminal.txt"));
  Strings zeros;
  ASSERT_EQ(c.zeroSteps.size(), c.trueZeros.size());
  for (size_t i = 0; i < c.zeroSteps.size(); ++i) {
    const int k = static_cast<int>(std::lround((c.zeroSteps[i] - c.xa) / c.dx));
    const double zero = SecantZeroOf(c.f, GridPoint(c.xa, c.dx, k), c.dx);
    EXPECT_LT(std::fabs(zero - c.trueZeros[i]), c.dx) << zero;
    zeros.push_back(G(zero) + " ;  ");
  }
  EXPECT_EQ(r.zeros, zeros);
  EXPECT_EQ(r.maxima, AtGridPoints(c.f, c.xa, c.dx, c.maxima, " y=", ";  "));
  EXPECT_EQ(r.minima, AtGridPoints(c.f, c.xa, c.dx, c.minima, "  y=", ";  "));
  EXPECT_EQ(r.inflections, AtGridPoints(c.f, c.xa, c.dx, c.inflections, " y=", " ;  "));
  EXPECT_TRUE(PrintedNear(r.integral, c.integral, c.tolerance))
      << r.integral << " for " << c.integral;
  EXPECT_EQ(ws.scaleY, c.scaleY);
}

// Trapezoid sums over -15 .. 15 with step 0.1 (h/2 coth(h/2) per unit of
// exp's integral, see TrapezoidOfExp), and of the logistic curve
// 10 / (1 + 9 exp(-t)): its integral 10 ln(exp(t) + 9) plus
// h^2/12 (f'(15) - f'(-15)), the next term being below 1e-12.
const double kExpSum = TrapezoidOfExp(-1, -15, 15, 0.1);
double LogisticSlope(double t) { return 90 * std::exp(-t) / std::pow(1 + 9 * std::exp(-t), 2); }
const double kLogisticSum = 10 * (std::log(std::exp(15) + 9) - std::log(std::exp(-15) + 9)) +
                            0.01 / 12 * (LogisticSlope(15) - LogisticSlope(-15));

INSTANTIATE_TEST_SUITE_P(
    Models, TablePass,
    ::testing::Values(
        // 2 sin(x/2 + 1) + 1 is 0 where x/2 + 1 = -5pi/6, -pi/6, 7pi/6, 11pi/6.
        PassCase{"sine_shifted",
                 "@start 2\n2\n1\n0.5\n1\n1\n@ende\n",
                 [](double x) { return Sine(x, 2, 1, 0.5, 1); },
                 -15,
                 0.1,
                 {-7.3, -3.1, 5.3, 9.5},
                 {-5 * kPi / 3 - 2, -kPi / 3 - 2, 7 * kPi / 3 - 2, 11 * kPi / 3 - 2},
                 {-11.4, 1.1, 13.7},
                 {-5.1, 7.4},
                 {-14.5, -8.2, -2, 4.3, 10.6},
                 2 * TrapezoidOfSin(0.5, 1, -15, 15, 0.1) + 30,
                 1e-12,
                 20},
        // The minimum at 0 is the grid point that misses 0 by rounding.
        PassCase{"linear_plus_exp",
                 "@start 8\n1\n1\n-1\n1\n@ende\n",
                 [](double x) { return LinExp(x, 1, 1, -1); },
                 -15,
                 0.1,
                 {},
                 {},
                 {},
                 {0},
                 {},
                 kExpSum,
                 1e-6,
                 20},
        // The grid point next to 0 lies just below it: its step holds the zero.
        PassCase{"saturation", "@start 9\n10\n10\n1\n1\n@ende\n",
                 [](double t) { return Saturation(t, 10, 10, 1); }, -15, 0.1, {0}, {0}, {}, {},
                 {}, 300 - 10 * kExpSum, 1e-5, 20},
        PassCase{"saturation_fitted", "@start 9\n10\n10\n1\n3\n2\n@ende\n",
                 [](double t) { return Saturation(t, 10, 10, 1); }, -15, 0.1, {0}, {0}, {}, {},
                 {}, 300 - 10 * kExpSum, 1e-5, 6},
        // The inflection at ln 9 = 2.197.
        PassCase{"logistic", "@start 10\n1\n10\n0.1\n1\n@ende\n",
                 [](double t) { return Logistic(t, 1, 10, 0.1); }, -15, 0.1, {}, {}, {}, {},
                 {2.2}, kLogisticSum, 1e-9, 20},
        // A second difference of exactly 0 between two of opposite sign: the
        // inflection at x = 0 ends two steps and is listed once.
        PassCase{"inflection_on_a_grid_point",
                 "@start 2\n0.5\n0\n3\n-1\n2\n-2\n0.25\n2\n20\n20\n@ende\n",
                 [](double x) { return Sine(x, 0.5, 0, 3, -1); },
                 -2,
                 0.25,
                 {},
                 {},
                 {-1.5, 0.5},
                 {-0.5, 1.5},
                 {-1, 0, 1.25},
                 0.5 * TrapezoidOfSin(3, 0, -2, 2, 0.25) - 4,
                 1e-12,
                 20},
        // Straight lines: their second differences are rounding noise only,
        // and their trapezoid sums are exact but for rounding.
        PassCase{"line_2x", "@start 8\n2\n0\n1\n1\n@ende\n",
                 [](double x) { return LinExp(x, 2, 0, 1); }, -15, 0.1, {0}, {0}, {}, {}, {}, 0,
                 1e-10, 20},
        PassCase{"line_x_plus_1", "@start 8\n1\n1\n0\n1\n@ende\n",
                 [](double x) { return LinExp(x, 1, 1, 0); }, -15, 0.1, {-1}, {-1}, {}, {}, {},
                 30, 1e-10, 20},
        // Constants: every step is flat.
        PassCase{"constant_a_0", "@start 2\n0\n1\n1\n2\n1\n@ende\n",
                 [](double x) { return Sine(x, 0, 1, 1, 2); }, -15, 0.1, {}, {}, {}, {}, {}, 60,
                 1e-10, 20},
        PassCase{"constant_c_0", "@start 2\n1\n1\n0\n0\n1\n@ende\n",
                 [](double x) { return Sine(x, 1, 1, 0, 0); }, -15, 0.1, {}, {}, {}, {}, {},
                 30 * std::sin(1.0), 1e-10, 20},
        PassCase{"constant_0", "@start 2\n0\n0\n0\n0\n1\n@ende\n",
                 [](double x) { return Sine(x, 0, 0, 0, 0); }, -15, 0.1, {}, {}, {}, {}, {}, 0,
                 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The logistic curve flattens to its limit S = 100, where the second
// differences sink into rounding noise and change sign at random: only the
// true inflection near ln(49)/5 = 0.78 is listed.
TEST_F(SystemTest, SaturatingCurveListsOnlyItsTrueInflection) {
  Run("@start 10\n2\n100\n0.05\n1\n@ende\n");
  EXPECT_EQ(ParseReport(ReadFile("terminal.txt")).inflections,
            AtGridPoints([](double t) { return Logistic(t, 2, 100, 0.05); }, -15, 0.1, {0.8},
                         " y=", " ;  "));
}

// sin(100 x) sampled every 0.1 changes sign, slope and curvature at most
// steps: each list keeps 101 points and counts the rest.
TEST_F(SystemTest, TablePassListsKeep101AndCountTheRest) {
  ws.matA[0][0] = 12345;  // right after the last list, inflY
  Run("@start 2\n1\n0\n100\n0\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  const Report r = ParseReport(log);
  for (const Strings* list : {&r.zeros, &r.maxima, &r.minima, &r.inflections}) {
    EXPECT_EQ(list->size(), 101u);
  }
  // sin(100 x) changes sign first between -14.9 and -14.8, where the secant
  // of the step before points far beyond: the chord of the step gives it.
  const double first = ZeroInStepOf([](double x) { return Sine(x, 1, 0, 100, 0); },
                                    GridPoint(-15, 0.1, 1), 0.1);
  EXPECT_GE(first, GridPoint(-15, 0.1, 1));
  EXPECT_LE(first, GridPoint(-15, 0.1, 2));
  EXPECT_EQ(r.zeros[0], G(first) + " ;  ");
  EXPECT_EQ(CountOf(log, "\n ... und 144 weitere (Liste voll) \n Hochpunkte: "), 1);
  EXPECT_EQ(CountOf(log, "\n ... und 21 weitere (Liste voll) \n Tiefpunkte:  "), 1);
  EXPECT_EQ(CountOf(log, "\n ... und 22 weitere (Liste voll) \n Wendepunkte: "), 1);
  EXPECT_EQ(CountOf(log, "\n ... und 144 weitere (Liste voll) \n Integralwert "), 1);
  EXPECT_EQ(ws.matA[0][0], 12345);
}

TEST_F(SystemTest, UndefinedValuesGiveNoPoints) {
  // Program 10 with no answers: 0*0 / (0 + e*0) is undefined everywhere.
  Run("@start 10\n\n\n\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("y=-nan"), std::string::npos);
  const Report r = ParseReport(log);
  EXPECT_TRUE(r.zeros.empty() && r.maxima.empty() && r.minima.empty() && r.inflections.empty());
  EXPECT_EQ(r.integral, "-nan");
}

TEST_F(SystemTest, OverflowingValuesGiveNoPoints) {
  // Program 8 with exp(100 x): infinite beyond x = 7.1.
  Run("@start 8\n0\n1\n100\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("y=inf"), std::string::npos);
  const Report r = ParseReport(log);
  for (const Strings* list : {&r.zeros, &r.maxima, &r.minima, &r.inflections}) {
    for (const std::string& e : *list) EXPECT_EQ(e.find("inf"), std::string::npos) << e;
  }
  EXPECT_EQ(r.integral, "inf");
}

}  // namespace
