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
  const char* term1;  // an expected term1 line, or ""
};

class RegressionScale : public SystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RegressionScale, ChoosesTheRange) {
  const ScaleCase& c = GetParam();
  Run(Program3("2", "1", c.rest));
  EXPECT_NE(ReadFile("terminal.txt").find(c.range), std::string::npos) << c.range;
  if (*c.term1) {
    EXPECT_NE(AllText("term1").find(c.term1), std::string::npos) << AllText("term1");
  }
  EXPECT_TRUE(std::filesystem::exists("grafik.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RegressionScale,
    ::testing::Values(
        ScaleCase{"other_answer_is_choice_1", "0\n7\n",
                  "\n xa= -2.000000  xe= -1.000000  dx= 0.010000 ", ""},
        ScaleCase{"individual", "0\n2\n-3\n0.5\n3\n10\n10\n",
                  "\n xa= -3.000000  xe= 3.000000  dx= 0.500000 ", ""},
        ScaleCase{"individual_refused", "0\n2\n-3\n0\n3\n10\n10\n",
                  "\n xa= -15.000000  xe= 15.000000  dx= 0.100000 ",
                  "FEHLER: Schrittweite <= 0 ! Standardwerte "},
        ScaleCase{"stretch_without_extent", "1\n3.2\n1\n3.9\n2\n3\n",
                  "\n xa= -20.000000  xe= 20.000000  dx= 0.400000 ",
                  "FEHLER: erstes und letztes x gleich ! Streckung = 1 "},
        ScaleCase{"choice_1_one_x", "1\n3\n1\n3\n2\n1\n",
                  "\n xa= 3.000000  xe= 3.000000  dx= 0.000000 ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
