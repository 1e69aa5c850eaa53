// SPDX-License-Identifier: GPL-3.0-or-later
// Program 1 as a user meets it, through the replay: the number of
// coefficients, the three passes with their report, full result lists, the
// three curves with their captions, and the reference evaluation.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_values.h"
#include "numerics/evaluators.h"
#include "platform/core/bmp.h"
#include "platform/core/font.h"
#include "system_fixture.h"

namespace {

// Program 1 with its answers, one per line; it does not wait at its end.
std::string Program1(const std::string& answers) { return "@start 1\n" + answers + "@ende\n"; }

// The report terminal's log from the program's first line on.
std::string ProgramLog() {
  const std::string log = ReadFile("terminal.txt");
  const size_t at = log.find("\n\nBerechnung des Polynoms");
  return at == std::string::npos ? "<no program 1 in the log>" : log.substr(at);
}

constexpr const char* kHeader =
    "\n\nBerechnung des Polynoms \nf(x) = a[0] + a[1]x + a[2]x**2 +....+a[n-1]x**(n-1)\n"
    "n < 100 "
    "\n  Berechnung der Wertetabelle f(x)\n"
    "\n \n Berechnung der Wertetabelle f'(x)\n"
    "\n \n Berechnung der Wertetabelle f''(x)\n";

// ---- The number of coefficients ----

struct CountCase {
  const char* name;
  const char* answer;  // to "n: "
  int asked;           // coefficients asked for; 0 when n is refused
  const char* error;   // last row of term1 when refused
};

class CoefficientCount : public SystemTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CoefficientCount, AsksForNCoefficientsOrRefuses) {
  const CountCase& c = GetParam();
  std::string answers = std::string(c.answer) + "\n";
  if (c.asked > 0) answers += std::string(c.asked, '\n') + "1\n";
  Run(Program1(answers));
  const std::string term2 = AllText("term2");
  EXPECT_EQ(CountOf(term2, " a["), c.asked);
  if (c.asked == 0) {
    EXPECT_EQ(LastRow("term1"), c.error);
    EXPECT_EQ(CountOf(term2, "Massstab?"), 0);
    EXPECT_EQ(ProgramLog(), "\n\nBerechnung des Polynoms \nf(x) = a[0] + a[1]x + a[2]x**2 "
                            "+....+a[n-1]x**(n-1)\nn < 100 ");
    EXPECT_EQ(ReadFile("grafik.bmp"), "");
  } else {
    char last[32];
    std::snprintf(last, sizeof last, " a[%d]:", c.asked - 1);
    EXPECT_EQ(CountOf(term2, last), 1);
    EXPECT_EQ(CountOf(ProgramLog(), "\n Nullstellen bitte beachten! "), 1);
    EXPECT_NE(ReadFile("grafik.bmp"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CoefficientCount,
    ::testing::Values(CountCase{"empty_gives_n_1", "", 0, "  FEHLER! 1 < n < 100 ! n= 1"},
                      CountCase{"degree_100_gives_n_101", "100", 0,
                                "  FEHLER! 1 < n < 100 ! n= 101"},
                      CountCase{"negative_degree", "-1", 0, "  FEHLER! 1 < n < 100 ! n= 0"},
                      CountCase{"degree_99_is_the_largest", "99", 100, ""},
                      CountCase{"degree_1_is_the_smallest", "1", 2, ""},
                      CountCase{"fraction_rounds_down_after_adding_1", "2.5", 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The three passes and the report ----

struct ReportCase {
  const char* name;
  const char* answers;  // degree, coefficients, scale
  const char* report;   // the log after the pass lines
};

class PolynomialReport : public SystemTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(PolynomialReport, ListsPointsAndIntegral) {
  Run(Program1(GetParam().answers));
  EXPECT_EQ(ProgramLog(), std::string(kHeader) + GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, PolynomialReport,
    ::testing::Values(
        // Trapezoids over x^2 - 1 with step 0.1: 2220 + 0.01/12 * (30 - -30).
        ReportCase{"x2_minus_1", "2\n-1\n0\n1\n1\n",
                   "\n Nullstellen:  \n i= 0 x=-1 ;  \n i= 1 x=1 ;  "
                   "\n Hochpunkte: "
                   "\n Tiefpunkte:  \n i= 0 x=-0  y=-1;  "
                   "\n Wendepunkte:  "
                   "\n Integralwert 2220.05 im Bereich\n von x = -15.000 bis 15.000 "
                   "\n Nullstellen bitte beachten! "},
        // Zeros and the vertex on grid points end two steps each; each is
        // listed once.
        ReportCase{"grid_points_listed_once", "2\n-1\n0\n1\n2\n-2\n0.5\n2\n20\n20\n",
                   "\n Nullstellen:  \n i= 0 x=-1 ;  \n i= 1 x=1 ;  "
                   "\n Hochpunkte: "
                   "\n Tiefpunkte:  \n i= 0 x=0  y=-1;  "
                   "\n Wendepunkte:  "
                   "\n Integralwert 1.5 im Bereich\n von x = -2.000 bis  2.000 "
                   "\n Nullstellen bitte beachten! "},
        ReportCase{"start_beyond_end_visits_no_point", "2\n-1\n0\n1\n2\n5\n0.1\n-5\n20\n20\n",
                   "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte:  "
                   "\n Integralwert 0 im Bereich\n von x =  5.000 bis -5.000 "
                   "\n Nullstellen bitte beachten! "},
        // Steps whose two values are both 0 hold no point: f'' of a line, f'
        // and f'' of a constant, and all three for the zero polynomial.
        ReportCase{"straight_line_has_no_inflection", "1\n2\n3\n1\n",
                   "\n Nullstellen:  \n i= 0 x=-0.666667 ;  "
                   "\n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte:  "
                   "\n Integralwert 60 im Bereich\n von x = -15.000 bis 15.000 "
                   "\n Nullstellen bitte beachten! "},
        ReportCase{"constant_has_no_extremum", "1\n4\n0\n1\n",
                   "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte:  "
                   "\n Integralwert 120 im Bereich\n von x = -15.000 bis 15.000 "
                   "\n Nullstellen bitte beachten! "},
        ReportCase{"zero_polynomial_has_no_point", "1\n0\n0\n1\n",
                   "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte:  "
                   "\n Integralwert 0 im Bereich\n von x = -15.000 bis 15.000 "
                   "\n Nullstellen bitte beachten! "}),
    [](const auto& info) { return std::string(info.param.name); });

// x^3 - 3x, its derivatives and the secants as program 1 computes them: each
// power a product of x's, the terms added from a[0] up (f, f') or from the
// highest down (f'').
double Cubic(double x) {
  return (((0.0 + 1.0 * 0.0) + x * -3.0) + (x * x) * 0.0) + ((x * x) * x) * 1.0;
}
double CubicDeriv1(double x) {
  return (x * x) * (3 * 1.0) + (x * (2 * 0.0) + (1.0 * (1 * -3.0) + 0.0));
}
double CubicDeriv2(double x) { return x * ((3 * 1.0) * 2) + (1.0 * ((2 * 0.0) * 1) + 0.0); }

// The point of the pass over g between grid points k - 1 and k, or, when g
// has not changed its sign there yet (the grid misses the true point by a
// rounding error), between k and k + 1.
double PointNear(double (*g)(double), int k) {
  const double before = g(GridPoint(-15, 0.1, k - 1));
  const double x = GridPoint(-15, 0.1, before * g(GridPoint(-15, 0.1, k)) <= 0 ? k : k + 1);
  return SecantZeroOf(g, x, 0.1);
}

// The outer zeros are the secant zeros between 1.7 and 1.8, not sqrt(3); the
// zero, the extrema and the inflection point near 0 and +-1 are where the
// secants of their steps meet the axis, the grid being off by rounding there.
TEST_F(SystemTest, CubicPointsAreTheSecantZerosOfTheirSteps) {
  Run(Program1("3\n0\n-3\n0\n1\n1\n"));
  const double zeros[] = {PointNear(Cubic, 133), PointNear(Cubic, 150), PointNear(Cubic, 168)};
  const double maximum = PointNear(CubicDeriv1, 140);
  const double minimum = PointNear(CubicDeriv1, 160);
  const double inflection = PointNear(CubicDeriv2, 150);
  EXPECT_EQ(G(zeros[0]), "-1.73021");
  EXPECT_EQ(G(zeros[2]), "1.73021");
  EXPECT_LT(std::fabs(zeros[1]), 1e-12);
  EXPECT_LT(std::fabs(maximum + 1), 1e-12);
  EXPECT_LT(std::fabs(minimum - 1), 1e-12);
  EXPECT_LT(std::fabs(inflection), 1e-12);

  const std::string log = ProgramLog();
  const size_t at = log.find("\n Integralwert ") + 15;
  ASSERT_GT(at, 15u);
  const std::string integral = log.substr(at, log.find(' ', at) - at);
  EXPECT_EQ(log.substr(0, at),
            std::string(kHeader) + "\n Nullstellen:  \n i= 0 x=" + G(zeros[0]) +
                " ;  \n i= 1 x=" + G(zeros[1]) + " ;  \n i= 2 x=" + G(zeros[2]) + " ;  " +
                "\n Hochpunkte: \n i= 0 x=" + G(maximum) + " y=" + G(Cubic(maximum)) + ";  " +
                "\n Tiefpunkte:  \n i= 0 x=" + G(minimum) + "  y=" + G(Cubic(minimum)) + ";  " +
                "\n Wendepunkte:  \n i= 0 x=" + G(inflection) + " y=" + G(Cubic(inflection)) +
                " ;  \n Integralwert ");
  // The trapezoid sum of an odd cubic over -15 .. 15 is 0 (the integral, and
  // h^2/12 (f'(15) - f'(-15)) = 0). Left is rounding: the grid drifts by at
  // most 300 half-ulps of 15 (3e-13), moving each value by at most f'(15)
  // times that (2e-10), which 301 weights of 0.1 sum to 6e-9.
  EXPECT_TRUE(PrintedNear(integral, 0.0, 1e-8)) << integral;
  EXPECT_EQ(log.substr(log.find(' ', at)),
            " im Bereich\n von x = -15.000 bis 15.000 \n Nullstellen bitte beachten! ");
}

// (x - 1)^8, typed expanded, evaluates to rounding noise near x = 1: on a
// grid of step 1e-5 there, f changes sign at hundreds of steps, and the zero
// list keeps 101 of them and says how many more it found. The derivatives'
// noise has no sign: f' is - left of the noise and + right of it, one
// minimum, put in the middle of the noise around 1 (|8 (x - 1)^7| stays
// below the rounding of its terms, about 3.6e-12, for |x - 1| < 0.0166);
// f'' = 56 (x - 1)^6 keeps its sign, no inflection.
TEST_F(SystemTest, FullZeroListKeeps101AndNoiseMakesNoExtremum) {
  ws.matA[0][0] = 777;  // right after the last list, inflY
  Run(Program1("8\n1\n-8\n28\n-56\n70\n-56\n28\n-8\n1\n2\n0.98\n0.00001\n1.02\n20\n20\n"));
  const std::string log = ProgramLog();
  const size_t zeros = log.find("\n Nullstellen:  ");
  const size_t maxima = log.find("\n Hochpunkte: ", zeros);
  ASSERT_NE(maxima, std::string::npos);
  const std::string list = log.substr(zeros, maxima - zeros);
  EXPECT_EQ(CountOf(list, "\n i= "), 101);
  EXPECT_EQ(CountOf(list, "\n i= 100 x="), 1);
  const size_t more = list.rfind("\n ... und ");
  ASSERT_NE(more, std::string::npos);
  const std::string tail = list.substr(more + 11);
  EXPECT_GT(std::atoi(tail.c_str()), 0) << tail;
  EXPECT_EQ(tail.substr(tail.find(' ')), " weitere (Liste voll) ") << tail;

  const std::string minimumAt = "\n Tiefpunkte:  \n i= 0 x=";
  const size_t minima = log.find(minimumAt, maxima);
  ASSERT_EQ(minima, maxima + 14) << "no maximum before the minimum";
  const double x = std::atof(log.c_str() + minima + minimumAt.size());
  EXPECT_LT(std::fabs(x - 1), 0.0166) << x;
  const size_t inflections = log.find("\n Wendepunkte:  ", minima);
  ASSERT_NE(inflections, std::string::npos);
  EXPECT_EQ(CountOf(log.substr(minima, inflections - minima), "\n i= "), 1);
  const std::string noInflection = "\n Wendepunkte:  \n Integralwert";
  EXPECT_EQ(log.substr(inflections, noInflection.size()), noInflection);
  EXPECT_EQ(ws.matA[0][0], 777);
}

// ---- The curves ----

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The captions, in the font a fresh area starts with, at their place.
kit::Picture CaptionsAlone() {
  kit::Picture alone(950, 620, kWhite);
  const kit::BitmapFont& font = *kit::FindFont("6x13");
  alone.DrawText(600, 370, kBlack, font, "f (x) = Polynom");
  alone.DrawText(600, 385, kRed, font, "f'(x) = erste Ableitung");
  alone.DrawText(600, 400, kBlue, font, "f''(x) = zweite Ableitung");
  return alone;
}

// Whether a pixel of `colour` lies in column x between rows y1 and y2.
bool ColumnHas(const kit::Picture& p, int x, int y1, int y2, std::uint32_t colour) {
  for (int y = y1; y <= y2; ++y) {
    if (p.Pixel(x, y) == colour) return true;
  }
  return false;
}

TEST_F(SystemTest, CurvesInTheirColoursWithCaptions) {
  Run(Program1("2\n-1\n0\n1\n1\n"));  // f = x^2 - 1, f' = 2x, f'' = 2
  const kit::Picture& area = *kit::CurrentArea()->picture;
  for (std::uint32_t p : area.Pixels()) {
    ASSERT_TRUE(p == kWhite || p == kBlack || p == kRed || p == kBlue) << std::hex << p;
  }
  // At x = 3 (column 535): f = 8 at row 150, f' = 6 at row 190, f'' = 2 at row 270.
  EXPECT_TRUE(ColumnHas(area, 535, 148, 152, kBlack));
  EXPECT_TRUE(ColumnHas(area, 535, 188, 192, kRed));
  EXPECT_EQ(area.Pixel(535, 270), kBlue);
  // f'' runs from x = -15 (column 175) to half a step past 15: its last
  // sample, 15.045, is in column 775; a curve ending at 15 stops at 14.995
  // (column 774).
  EXPECT_EQ(area.Pixel(175, 270), kBlue);
  EXPECT_EQ(area.Pixel(775, 270), kBlue);
  EXPECT_EQ(area.Pixel(776, 270), kWhite);
  const kit::Picture alone = CaptionsAlone();
  for (int y = 370; y < 415; ++y) {
    for (int x = 600; x < 600 + 25 * 6; ++x) {
      ASSERT_EQ(area.Pixel(x, y), alone.Pixel(x, y)) << x << "," << y;
    }
  }
  const std::vector<std::uint8_t> expected = kit::EncodeBmp(area);
  EXPECT_EQ(ReadFile("grafik.bmp"), std::string(expected.begin(), expected.end()));
}

TEST_F(SystemTest, EmptyGridDrawsOnlyCaptionsAndFrame) {
  Run(Program1("2\n-1\n0\n1\n2\n5\n0.1\n-5\n20\n20\n"));
  const kit::Picture& area = *kit::CurrentArea()->picture;
  const kit::Picture alone = CaptionsAlone();
  for (int y = 0; y < 620; ++y) {
    for (int x = 0; x < 950; ++x) {
      const std::uint32_t p = area.Pixel(x, y);
      if (p == kRed || p == kBlue) {
        ASSERT_EQ(alone.Pixel(x, y), p) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(area.Pixel(475, 150), kBlack);  // the frame's y axis
}

// ---- The reference evaluation ----

// Answers for degree 99: the Taylor coefficients of cos x + sin x, so that
// all three curves stay in view and every list gets points.
std::string Degree99Answers() {
  std::string answers = "99\n";
  double factorial = 1;
  for (int i = 0; i < 100; ++i) {
    if (i > 0) factorial = factorial * i;
    const double sign = (i % 4 < 2) ? 1.0 : -1.0;
    char line[40];
    std::snprintf(line, sizeof line, "%.17g\n", sign / factorial);
    answers += line;
  }
  return answers + "1\n";
}

// The largest degree: sqrt(2)*sin(x + pi/4) on -15 .. 15 from its Taylor
// coefficients has 10 zeros, 10 extrema and 10 inflection points.
TEST_F(SystemTest, Degree99ListsThePointsOfItsSine) {
  Run(Program1(Degree99Answers()));
  const std::string log = ReadFile("terminal.txt");
  EXPECT_EQ(CountOf(log, "\n i= "), 30);
  EXPECT_EQ(ReadFile("grafik.bmp").size(), 54u + 2852u * 620u);
}

}  // namespace
