// SPDX-License-Identifier: GPL-3.0-or-later
// Program 3 through the replay: mean, straight line and weighted polynomial
// over the example tables or typed pairs, the scale choices of its own, the
// refusals, failed fits, crosses, curve and the mean square error.
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

// N pairs, D coefficients, "enter pairs?" answer, then the rest of the
// answers (pairs and scale); the run ends with ENDE.
std::string Program3(const std::string& n, const char* d, const std::string& rest) {
  return "@start 3\n" + n + "\n" + (d ? std::string(d) + "\n" : "") + rest + "@ende\n";
}

struct FitCase {
  const char* name;
  const char* d;
  std::vector<std::string> coefficients;  // the printed lines, in order
  const char* error;                      // the mean square error as drawn
};

class RegressionFit : public SystemTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(RegressionFit, FitsTheFiveExamplePairs) {
  const FitCase& c = GetParam();
  ws.resultCode = 5;  // an earlier program's status must not show
  Run(Program3("5", c.d, "0\n1\n"));
  const std::string log = ReadFile("terminal.txt");
  // Each coefficient line in order; a line given as "j= 0  c: %e" must show
  // its value in exponent form.
  size_t at = 0;
  for (const std::string& line : c.coefficients) {
    const bool exponent = line.size() > 2 && line.substr(line.size() - 2) == "%e";
    const std::string head = "\n Koeffizienten: " + line.substr(0, exponent ? line.size() - 2 : line.size());
    at = log.find(head, at);
    ASSERT_NE(at, std::string::npos) << head << "\n" << log;
    at += head.size();
    const std::string rest = log.substr(at, log.find('\n', at) - at);
    if (exponent) {
      EXPECT_NE(rest.find("e-"), std::string::npos) << rest;
    } else {
      EXPECT_EQ(rest, "  ") << line;
    }
  }
  EXPECT_EQ(CountOf(log, "Koeffizienten"), static_cast<int>(c.coefficients.size()));
  EXPECT_EQ(ws.resultCode, 0);
  EXPECT_EQ(CountOf(AllText("term1"), "Fehler"), 0);
  EXPECT_TRUE(ShowsText(Area(), 600, 370, "9x15",
                        std::string("mittlerer quadratischer Fehler: ") + c.error));
  EXPECT_NE(log.find("\n xa= -2.000000  xe= 2.000000  dx= 0.040000 "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, RegressionFit,
    ::testing::Values(
        FitCase{"mean", "1", {"j= 0  c:   0.4000"}, " 1.040"},
        FitCase{"line", "2", {"j= 0  c:   0.4000", "j= 1  c:   0.7000"}, " 0.060"},
        FitCase{"parabola", "3", {"j= 0  c:   0.2571", "j= 1  c:   0.7000", "j= 2  c:   0.0714"},
                " 0.046"},
        FitCase{"interpolating",
                "5",
                // The constant term is below 0.0001 in magnitude: "%e".
                {"j= 0  c: %e", "j= 1  c:   0.4167", "j= 2  c:   0.6250", "j= 3  c:   0.0833",
                 "j= 4  c:  -0.1250"},
                " 0.000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, TableRowsAndCrossesOfTheExamplePairs) {
  Run(Program3("5", "2", "0\n1\n"));
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n\n\n Ausgleichsgerade ungewichtet "), std::string::npos);
  EXPECT_NE(log.find("\n j: 0 x:  -2.00 y:  -1.00 yb:  -1.00 w: 1.0 "
                     "\n j: 1 x:  -1.00 y:   0.00 yb:  -0.30 w: 1.0 "),
            std::string::npos);
  // The cross of (1, 1) at pixel (495, 290); the curve passes above it.
  EXPECT_EQ(Area().Pixel(493, 290), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(495, 292), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(497, 290), 0xFF0000u);
  EXPECT_NE(AllText("term2").find(" Wertepaare: 5 Polynomgrad: 2 "), std::string::npos);
}

TEST_F(SystemTest, StretchedScaleFollowsTheData) {
  Run(Program3("27", "1", "0\n3\n"));
  EXPECT_NE(ReadFile("terminal.txt").find("\n xa= -20.000000  xe= 20.000000  dx= 0.400000 "),
            std::string::npos);
  EXPECT_EQ(ws.scaleY, 14);
  // The first pair (-2, -1) stands at pixel x 75, row 310 + 14.
  EXPECT_EQ(Area().Pixel(73, 324), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(77, 324), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(75, 322), 0xFF0000u);
}

TEST_F(SystemTest, ZeroWeightLeavesThePairOutOfTheFitOnly) {
  // y = x^2 through four pairs; the fifth, far off, has weight 0.
  Run(Program3("5", "3", "1\n-2\n4\n1\n-1\n1\n1\n0\n0\n1\n1\n1\n1\n2\n100\n0\n1\n"));
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n Koeffizienten: j= 2  c:   1.0000  "), std::string::npos) << log;
  EXPECT_NE(log.find("\n j: 4 x:   2.00 y: 100.00 yb:   4.00 w: 0.0 "), std::string::npos);
  EXPECT_NE(AllText("term2").find(" x[5] = ? "), std::string::npos);
  EXPECT_NE(AllText("term2").find(" w[5] = ? "), std::string::npos);
}

TEST_F(SystemTest, EveryStartBringsTheExampleTablesBack) {
  Run("@start 3\n2\n1\n1\n5\n6\n7\n8\n1\n@start 3\n2\n1\n0\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  const size_t second = log.rfind("Mittelwert der y[i]");
  ASSERT_NE(second, log.find("Mittelwert der y[i]"));
  EXPECT_NE(log.find("\n j: 0 x:   5.00 y:   6.00 "), std::string::npos);
  EXPECT_NE(log.find("\n j: 0 x:  -2.00 y:  -1.00 ", second), std::string::npos) << log;
}

struct EndCase {
  const char* name;
  const char* n;
  const char* d;
  const char* term1;  // last row of term1
  const char* term;   // text expected in term, or ""
};

class RegressionEnds : public SystemTest, public ::testing::WithParamInterface<EndCase> {};

// The run ends before anything is drawn: no picture is saved.
TEST_P(RegressionEnds, EndsWithOneErrorLine) {
  const EndCase& c = GetParam();
  Run(Program3(c.n, c.d, ""));
  EXPECT_EQ(LastRow("term1"), c.term1);
  if (*c.term) {
    EXPECT_NE(ReadFile("terminal.txt").find(c.term), std::string::npos);
  }
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "Koeffizienten"), 0);
  EXPECT_FALSE(std::filesystem::exists("grafik.bmp"));
  EXPECT_EQ(CountOf(AllText("term2"), "Wertepaare"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RegressionEnds,
    ::testing::Values(
        EndCase{"degree_above_pairs", "5", "6", " FEHLER: Polynomgrad zu gro\xDF ! ", ""},
        EndCase{"no_pairs_mean", "0", "1", " FEHLER: Polynomgrad zu gro\xDF ! ",
                "\n\n\n Mittelwert der y[i] "},
        EndCase{"more_pairs_than_tables", "28", nullptr, " FEHLER: h\xF6" "chstens 27 Wertepaare ! ",
                ""},
        EndCase{"degree_zero", "5", "0", " FEHLER: Polynomgrad < 1 ! ", ""},
        EndCase{"degree_negative", "5", "-2", " FEHLER: Polynomgrad < 1 ! ", ""},
        EndCase{"nothing_typed", "", "", " FEHLER: Polynomgrad < 1 ! ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  const char* script;
  const char* code;  // "\n Fehler: %i " as shown
};

class RegressionFailure : public SystemTest, public ::testing::WithParamInterface<FailCase> {};

// A failed fit prints its code and the legend, shows zero coefficients (not
// an earlier run's) and still draws and saves.
TEST_P(RegressionFailure, ReportsCodeAndZeroCoefficients) {
  for (double& c : ws.polyCoef) c = 5;
  Run(GetParam().script);
  EXPECT_EQ(LastRow("term1"), GetParam().code);
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n 0: no error \n 1: error in input: n or m too small \n 2: error in  "
                     "choly() \n 3: lack of memory "),
            std::string::npos);
  EXPECT_NE(log.find("\n Koeffizienten: j= 0  c: 0.000000e+00  "), std::string::npos);
  EXPECT_EQ(CountOf(log, "c:   5.0000"), 0);
  EXPECT_TRUE(std::filesystem::exists("grafik.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Fits, RegressionFailure,
    ::testing::Values(
        FailCase{"line_through_x_0", "@start 3\n2\n2\n1\n0\n1\n0\n2\n1\n@ende\n", " Fehler: 1 "},
        FailCase{"line_through_equal_x", "@start 3\n2\n2\n1\n3\n1\n3\n2\n1\n@ende\n",
                 " Fehler: 1 "},
        // Rounding leaves n - Sx*Sx/Sxx at 1e-15 for these, not 0.
        FailCase{"line_through_five_equal_tenths",
                 "@start 3\n5\n2\n1\n0.1\n1\n0.1\n2\n0.1\n3\n0.1\n4\n0.1\n5\n1\n@ende\n",
                 " Fehler: 1 "},
        FailCase{"line_through_five_equal_x",
                 "@start 3\n5\n2\n1\n1.1\n1\n1.1\n2\n1.1\n3\n1.1\n4\n1.1\n5\n1\n@ende\n",
                 " Fehler: 1 "},
        FailCase{"all_weights_zero",
                 "@start 3\n3\n3\n1\n0\n1\n0\n1\n2\n0\n2\n3\n0\n1\n@ende\n", " Fehler: 2 "},
        FailCase{"moments_overflow",
                 "@start 3\n3\n3\n1\n1e200\n1\n1\n2\n3\n1\n-1e200\n2\n1\n1\n@ende\n",
                 " Fehler: 2 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  const char* name;
  const char* rest;   // enter-pairs answer, pairs, scale answers
  const char* range;  // the "xa= ..." line
  const char* term1;  // an expected term1 line, or "" for no error line
  double scaleX, scaleY;
};

class RegressionScale : public SystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RegressionScale, ChoosesTheRange) {
  const ScaleCase& c = GetParam();
  Run(Program3("2", "1", c.rest));
  EXPECT_NE(ReadFile("terminal.txt").find(c.range), std::string::npos) << c.range;
  if (*c.term1) {
    EXPECT_NE(AllText("term1").find(c.term1), std::string::npos) << AllText("term1");
  } else {
    EXPECT_EQ(AllText("term1").find("FEHLER"), std::string::npos) << AllText("term1");
  }
  EXPECT_EQ(ws.scaleX, c.scaleX);
  EXPECT_EQ(ws.scaleY, c.scaleY);
  EXPECT_TRUE(std::filesystem::exists("grafik.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RegressionScale,
    ::testing::Values(
        ScaleCase{"other_answer_is_choice_1", "0\n7\n",
                  "\n xa= -2.000000  xe= -1.000000  dx= 0.010000 ", "", 20, 20},
        ScaleCase{"individual", "0\n2\n-3\n0.5\n3\n10\n10\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.500000 ", "", 10, 10},
        // Choice 2's range is only printed: it is taken as typed.
        ScaleCase{"individual_step_zero_as_typed", "0\n2\n-3\n0\n3\n10\n10\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.000000 ", "", 10, 10},
        ScaleCase{"individual_start_infinite_as_typed", "0\n2\ninf\n0.5\n3\n10\n10\n",
                  "\n xa= inf  xe= 3.000000  dx= 0.500000 ", "", 10, 10},
        // Refused pixels per unit give 20 and 20; the range stays as typed.
        ScaleCase{"pixel_x_zero_refused", "0\n2\n-3\n0.5\n3\n0\n10\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.500000 ",
                  "FEHLER: Pixel x <= 0 ! Standardwerte ", 20, 20},
        ScaleCase{"pixel_y_zero_refused", "0\n2\n-3\n0.5\n3\n10\n0\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.500000 ",
                  "FEHLER: Pixel y = 0 ! Standardwerte ", 20, 20},
        ScaleCase{"pixel_y_not_a_number_refused", "0\n2\n-3\n0.5\n3\n10\nnan\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.500000 ",
                  "FEHLER: Eingabe ist keine endliche Zahl ! Standardwerte ", 20, 20},
        // The curve runs from -15 to 15 whatever the range: 40000 pixels per
        // unit would need 12 000 000 samples.
        ScaleCase{"pixel_x_above_curve_cap_refused", "0\n2\n0\n1\n0\n40000\n20\n",
                  "\n xa= 0.000000  xe= 0.000000  dx= 1.000000 ",
                  "FEHLER: mehr als 10000000 Kurvenpunkte ! Standardwerte ", 20, 20},
        ScaleCase{"stretch_without_extent", "1\n3.2\n1\n3.9\n2\n3\n",
                  "\n xa= -20.000000  xe= 20.000000  dx= 0.400000 ",
                  "FEHLER: erstes und letztes x gleich ! Streckung = 1 ", 20, 20},
        ScaleCase{"stretch_over_unrepresentable_extent", "1\n-1e308\n1\n1e308\n2\n3\n",
                  "\n xa= -20.000000  xe= 20.000000  dx= 0.400000 ",
                  "FEHLER: x-Bereich nicht darstellbar ! Streckung = 1 ", 20, 20},
        ScaleCase{"choice_1_one_x", "1\n3\n1\n3\n2\n1\n",
                  "\n xa= 3.000000  xe= 3.000000  dx= 0.000000 ", "", 20, 20},
        // Integer parts beyond the int range keep their value.
        ScaleCase{"choice_1_beyond_int_range", "1\n1e10\n1\n2e10\n2\n1\n",
                  "\n xa= 10000000000.000000  xe= 20000000000.000000  dx= 100000000.000000 ",
                  "", 20, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixel x = 1e9 would trace 3e11 samples: refused at once, and the run
// finishes with 20 pixels per unit.
TEST_F(SystemTest, HugePixelXIsRefusedAndTheRunFinishes) {
  Run("@start 3\n5\n2\n0\n2\n0\n1\n0\n1e9\n20\n@ende\n");
  EXPECT_EQ(LastRow("term1"), "FEHLER: mehr als 10000000 Kurvenpunkte ! Standardwerte ");
  EXPECT_NE(ReadFile("terminal.txt").find("\n xa= 0.000000  xe= 0.000000  dx= 1.000000 "),
            std::string::npos);
  EXPECT_EQ(ws.scaleX, 20);
  EXPECT_TRUE(std::filesystem::exists("grafik.bmp"));
}

// Black within a row of `row` in column x.
bool BlackNear(int x, int row) {
  for (int y = row - 1; y <= row + 1; ++y) {
    if (Area().Pixel(x, y) == 0x000000u) return true;
  }
  return false;
}

// Under choice 3 the curve follows the stretched axis of the crosses, also
// beyond -15 .. 15: the line y = x / 10 through (10, 1), (20, 2), (30, 3),
// stretched by 2 onto -20 .. 20 (x = 10 + (x' + 20) / 2 in column 475 + 20 x').
TEST_F(SystemTest, StretchedCurveRunsThroughItsCrosses) {
  Run(Program3("3", "2", "1\n10\n1\n20\n2\n30\n3\n3\n"));
  EXPECT_EQ(ws.resultCode, 0);
  EXPECT_EQ(Area().Pixel(73, 290), 0xFF0000u);   // cross of (10, 1)
  EXPECT_EQ(Area().Pixel(877, 250), 0xFF0000u);  // cross of (30, 3)
  struct Point {
    int column, row;
  };
  for (const Point& p : {Point{115, 288}, Point{275, 280}, Point{675, 260}, Point{835, 252}}) {
    EXPECT_TRUE(BlackNear(p.column, p.row)) << p.column;
  }
}

// Pairs beyond the int range are stretched over their true extent: (1e10, 1)
// and (2e10, 2) stand at the two ends of -20 .. 20.
TEST_F(SystemTest, StretchedScaleBeyondIntRange) {
  Run(Program3("2", "1", "1\n1e10\n1\n2e10\n2\n3\n"));
  EXPECT_EQ(AllText("term1").find("FEHLER"), std::string::npos) << AllText("term1");
  EXPECT_EQ(Area().Pixel(73, 290), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(877, 270), 0xFF0000u);
}

}  // namespace
