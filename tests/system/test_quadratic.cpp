// SPDX-License-Identifier: GPL-3.0-or-later
// Program 0 as a user meets it, through the replay: vertex and zeros, the
// value table and integral, the scale dialogue with its guard, the parabola.
#include <string>
#include <vector>

#include "expected_values.h"
#include "platform/core/bmp.h"
#include "system_fixture.h"

namespace {

// Program 0 with the answers a, b, c, then the scale answers; a click ends
// its final wait.
std::string Program0(const std::string& a, const std::string& b, const std::string& c,
                     const std::string& scale) {
  // Each of a, b and c gets its newline here, while scale must bring its own: "1\n" for one
  // answer, "2\n-5\n0.5\n5\n20\n20\n" for six. Without the last newline, the final answer and
  // @click would run together on one line. An empty a, b or c still leaves an empty line, which
  // counts as an answer.
  return "@start 0\n" + a + "\n" + b + "\n" + c + "\n" + scale + "@click 525 560\n@ende\n";
}

// The coefficients stay strings because they are typed into the dialogue as they stand, so a case
// can also leave an answer empty.
struct VertexCase {
  const char* name;
  const char* a;
  const char* b;
  const char* c;
  const char* shown;  // last row of term1
};

class QuadraticVertex : public SystemTest, public ::testing::WithParamInterface<VertexCase> {};

// The scale answer 1 takes the standard values and prints no refusal in term1, so the vertex row
// stays the last one there.
TEST_P(QuadraticVertex, PrintsVertexAndZeros) {
  const VertexCase& v = GetParam();
  Run(Program0(v.a, v.b, v.c, "1\n"));
  EXPECT_EQ(LastRow("term1"), v.shown);
}

// For 1, -2, -3 the vertex is at x = 2/2 = 1 with y = 1 - 2 - 3 = -4, and the zeros are 1 + 2 and
// 1 - 2. The larger zero comes first even when a is negative, and a double zero is printed twice.
// With 1, 2, 2 the discriminant is 4 - 8 = -4, so the row stops after the vertex. With a = 0 there
// is no vertex to print and the title row remains the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadraticVertex,
    ::testing::Values(
        VertexCase{"two_zeros_larger_first", "1", "-2", "-3",
                   " S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0) "},
        VertexCase{"downward_opening", "-1", "0", "4",
                   " S( 0.00 /  4.00) ; N( 2.00 / 0) ; N(-2.00 / 0) "},
        VertexCase{"no_zeros_vertex_only", "1", "2", "2", " S(-1.00 /  1.00) ;"},
        VertexCase{"double_zero", "2", "-4", "2", " S( 1.00 /  0.00) ; N( 1.00 / 0) ; N( 1.00 / 0) "},
        VertexCase{"straight_line_no_vertex", "0", "1", "1", "quad. Funkt. f(x) = a*x*x + b*x + c"},
        VertexCase{"all_empty", "", "", "", "quad. Funkt. f(x) = a*x*x + b*x + c"}),
    [](const auto& info) { return std::string(info.param.name); });

// From -15 to 15 in steps of 0.1 there are 300 steps and so 301 rows. The trapezoid sum of the
// constant 1 is the width of the range, 30.
TEST_F(SystemTest, ConstantOneTablesThreeHundredOneRowsAndIntegral30) {
  Run(Program0("0", "0", "1", "1\n"));
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n\n quad. Funkt. f(x) = a*x*x + b*x + c\nFolgende Werte wurden "
                     "eingegeben:\na= 0    b= 0    c= 1\n\n"),
            std::string::npos);
  // The range and the first row are matched as one piece, so the table has to start at x = -15
  // straight after its heading.
  EXPECT_NE(log.find("\nFolgende Werte wurden eingegeben:\nax=-15    dx=0.1    xe=15\n\n\n\n"
                     "Wertetabelle:  \n      x           y  \n\n  x=-15.000000    y=1.000000   \n"),
            std::string::npos);
  EXPECT_EQ(CountOf(log, "    y=1.000000   "), 301);
  // The last row seems to end in four spaces instead of three. The fourth belongs to the integral
  // text, which starts with a space and a newline.
  EXPECT_NE(log.find("\n  x=15.000000    y=1.000000    \n Integralwert 30 im Bereich von "
                     "x = -15 bis 15  \n Nullstellen bitte beachten! "),
            std::string::npos);
}

// The range and step are written twice, once as answers in scale and once as numbers. Nothing ties
// them together, so a changed case needs both; "1\n" stands for -15, 15 and 0.1.
struct IntegralCase {
  const char* name;
  const char* a;
  const char* b;
  const char* c;
  const char* scale;    // the scale answers
  double xa, xe, step;  // the table they give
};

class QuadraticIntegral : public SystemTest, public ::testing::WithParamInterface<IntegralCase> {};

// The trapezoid sum of a parabola is its integral plus h^2/12 (f'(xe) -
// f'(xa)), exactly; rounding stays far below the six digits printed.
TEST_P(QuadraticIntegral, IsTheTrapezoidSumInClosedForm) {
  const IntegralCase& c = GetParam();
  Run(Program0(c.a, c.b, c.c, c.scale));
  const std::string log = ReadFile("terminal.txt");
  const size_t at = log.find(" \n Integralwert ");
  ASSERT_NE(at, std::string::npos);
  // The search text is 16 characters long, its newline counted as one, so the number starts at at
  // + 16 and runs to the next space.
  const std::string printed = log.substr(at + 16, log.find(' ', at + 16) - at - 16);
  // std::stod throws on an empty string, so these cases, unlike the vertex ones, need a number for
  // every coefficient.
  const double exact = TrapezoidOfQuadratic(std::stod(c.a), std::stod(c.b), std::stod(c.c), c.xa,
                                            c.xe, c.step);
  EXPECT_TRUE(PrintedNear(printed, exact, 1e-9)) << printed << " for " << exact;
}

// For x^2 from -5 to 5 with step 0.5 the integral is 83.3333 and the correction 0.25/12 * (10 +
// 10) = 0.416667, which gives 83.75. The coarse steps make the correction large enough to show in
// the printed digits. For the straight line f' is the same at both ends, so the correction is 0
// and the sum is -30.
INSTANTIATE_TEST_SUITE_P(
    Sums, QuadraticIntegral,
    ::testing::Values(IntegralCase{"standard_range", "1", "-2", "-3", "1\n", -15, 15, 0.1},
                      IntegralCase{"coarse_step", "1", "0", "0", "2\n-5\n0.5\n5\n20\n20\n", -5,
                                   5, 0.5},
                      IntegralCase{"downward_off_centre", "-2", "3", "1",
                                   "2\n-1\n0.25\n2\n20\n20\n", -1, 2, 0.25},
                      IntegralCase{"straight_line", "0", "4", "-1", "1\n", -15, 15, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, ParabolaIsDarkRedUnderTheFrameAndSaved) {
  Run(Program0("1", "-2", "-3", "1\n"));
  const kit::Picture& area = *kit::CurrentArea()->picture;
  int darkRed = 0;
  for (std::uint32_t p : area.Pixels()) {
    darkRed += p == 0x630000;
    // ASSERT stops at the first stray colour; EXPECT could report up to 950 * 620 pixels one by
    // one.
    ASSERT_TRUE(p == 0x630000 || p == 0xFFFFFF || p == 0x000000) << std::hex << p;
  }
  EXPECT_GT(darkRed, 500);
  int atVertex = 0;  // the vertex (1, -4) lies at pixel (495, 390)
  for (int y = 386; y <= 392; ++y) atVertex += area.Pixel(495, y) == 0x630000;
  EXPECT_GT(atVertex, 0);
  // At x = 0 the parabola has y = -3, which is row 310 + 60 = 370. Curve and axis meet in this
  // pixel, so black here means that the frame was drawn after the curve.
  EXPECT_EQ(area.Pixel(475, 370), 0x000000u);  // the frame's y axis over the curve
  // Comparing with the finished area byte for byte also shows that the file was written after the
  // frame was drawn.
  const std::vector<std::uint8_t> expected = kit::EncodeBmp(area);
  EXPECT_EQ(ReadFile("grafik.bmp"), std::string(expected.begin(), expected.end()));
}

TEST_F(SystemTest, FinalWaitSwallowsTheNextEvent) {
  // The START that ends the wait does not run program 0 again; ENDE then ends.
  Run("@start 0\n1\n-2\n-3\n1\n@start 0\n@ende\n");
  EXPECT_EQ(CountOf(AllText("term1"), "quad. Funkt."), 1);
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "Integralwert"), 1);
}

// At x = -15 the value is 225 * 1e308, beyond the largest double of about 1.8e308. No value is
// negative, so the sum becomes inf and not nan.
TEST_F(SystemTest, OverflowingValuesPrintAsInfAndNothingBreaks) {
  Run(Program0("1e308", "0", "0", "1\n"));
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("  x=-15.000000    y=inf   "), std::string::npos);
  EXPECT_NE(log.find("Integralwert inf im Bereich"), std::string::npos);
}

// ---- The scale dialogue, seen through program 0 ----

struct ScaleCase {
  const char* name;
  const char* a;         // program 0's a (b = c = 0)
  const char* answers;   // the scale answers, one per line
  const char* range;     // the "ax=..." line printed after the dialogue
  double scaleX, scaleY;
  // In the last refusal the literal is split after \xF6 because the following c is a hex digit and
  // would be taken into the escape. The r after \xFC is not one, so that literal needs no split.
  const char* refusal;   // expected in term1 (Windows-1252), or "" for none
};

class ScaleDialogue : public SystemTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleDialogue, SetsRangeAndScale) {
  const ScaleCase& c = GetParam();
  Run(Program0(c.a, "0", "0", c.answers));
  // The newline at the end of the range text keeps xe=15 from matching a longer number such as
  // 150.
  EXPECT_NE(ReadFile("terminal.txt").find(c.range), std::string::npos) << c.range;
  EXPECT_EQ(ws.scaleX, c.scaleX);
  EXPECT_EQ(ws.scaleY, c.scaleY);
  const std::string term1 = AllText("term1");
  if (*c.refusal) {
    EXPECT_EQ(CountOf(term1, c.refusal), 1) << term1;
  } else {
    EXPECT_EQ(CountOf(term1, "FEHLER"), 0) << term1;
  }
}

constexpr const char* kStandardRange = "ax=-15    dx=0.1    xe=15\n";

// Choice 2 asks for start, step, end, pixels per x unit and pixels per y unit, in that order.
// Choice 3 asks for a range +-x and changes only the y scale. The expected values agree with 400
// divided by the largest |f| in that range, held between 20 and 200: x^2 up to 10 gives 400/100 =
// 4, up to 2 it stays at 20, and 10x^2 reaches 1000 but counts as 200 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Choices, ScaleDialogue,
    ::testing::Values(
        ScaleCase{"choice_1", "1", "1\n", kStandardRange, 20, 20, ""},
        ScaleCase{"choice_0", "1", "0\n", kStandardRange, 20, 20, ""},
        ScaleCase{"empty_answer", "1", "\n", kStandardRange, 20, 20, ""},
        ScaleCase{"choice_7", "1", "7\n", kStandardRange, 20, 20, ""},
        ScaleCase{"text_answer", "1", "zwei\n", kStandardRange, 20, 20, ""},
        ScaleCase{"individual", "1", "2\n-5\n0.5\n5\n40\n10\n", "ax=-5    dx=0.5    xe=5\n", 40,
                  10, ""},
        ScaleCase{"individual_flipped_y", "1", "2\n-15\n0.1\n15\n20\n-20\n", kStandardRange, 20,
                  -20, ""},
        ScaleCase{"individual_empty_table", "1", "2\n5\n0.1\n-5\n20\n20\n",
                  "ax=5    dx=0.1    xe=-5\n", 20, 20, ""},
        ScaleCase{"fitted_within_20", "1", "3\n2\n", kStandardRange, 20, 20, ""},
        ScaleCase{"fitted_x_squared_to_10", "1", "3\n10\n", kStandardRange, 20, 4, ""},
        ScaleCase{"fitted_minus_x_squared", "-1", "3\n10\n", kStandardRange, 20, 4, ""},
        ScaleCase{"fitted_capped_at_200", "10", "3\n10\n", kStandardRange, 20, 2, ""},
        ScaleCase{"fitted_negative_range_scans_nothing", "10", "3\n-10\n", kStandardRange, 20,
                  20, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad answer to choice 2 discards all five. Empty answers are reported as a bad step although
// the pixels are missing too, so the step is checked first. The range from -1e308 to 1e308 has an
// infinite width and must still count as too many rows. For the curve, one sample per pixel would
// already be 30 * 1e6 = 3e7 points. Near 1e16 doubles lie 2 apart, so adding 1 changes nothing and
// the table would never advance, though 11 rows pass the row limit.
INSTANTIATE_TEST_SUITE_P(
    Refused, ScaleDialogue,
    ::testing::Values(
        ScaleCase{"step_zero", "0", "2\n-5\n0\n5\n20\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Schrittweite <= 0 ! Standardwerte "},
        ScaleCase{"step_negative", "0", "2\n-5\n-1\n5\n20\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Schrittweite <= 0 ! Standardwerte "},
        ScaleCase{"all_empty", "0", "2\n\n\n\n\n\n", kStandardRange, 20, 20,
                  "FEHLER: Schrittweite <= 0 ! Standardwerte "},
        ScaleCase{"pixels_x_zero", "0", "2\n-5\n0.1\n5\n0\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Pixel x <= 0 ! Standardwerte "},
        ScaleCase{"pixels_x_negative", "0", "2\n-5\n0.1\n5\n-3\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Pixel x <= 0 ! Standardwerte "},
        ScaleCase{"pixels_y_zero", "0", "2\n-5\n0.1\n5\n20\n0\n", kStandardRange, 20, 20,
                  "FEHLER: Pixel y = 0 ! Standardwerte "},
        ScaleCase{"not_a_number", "0", "2\nnan\n0.1\n5\n20\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Eingabe ist keine endliche Zahl ! Standardwerte "},
        ScaleCase{"infinite_end", "0", "2\n-5\n0.1\ninf\n20\n20\n", kStandardRange, 20, 20,
                  "FEHLER: Eingabe ist keine endliche Zahl ! Standardwerte "},
        ScaleCase{"overflowing_pixels", "0", "2\n-5\n0.1\n5\n1e309\n20\n", kStandardRange, 20,
                  20, "FEHLER: Eingabe ist keine endliche Zahl ! Standardwerte "},
        ScaleCase{"too_many_rows", "0", "2\n-1e6\n0.001\n1e6\n1\n20\n", kStandardRange, 20, 20,
                  "FEHLER: mehr als 1000000 Tabellenzeilen ! Standardwerte "},
        ScaleCase{"range_overflows", "0", "2\n-1e308\n1e300\n1e308\n1\n20\n", kStandardRange, 20,
                  20, "FEHLER: mehr als 1000000 Tabellenzeilen ! Standardwerte "},
        ScaleCase{"too_many_samples", "0", "2\n-15\n0.1\n15\n1e6\n20\n", kStandardRange, 20, 20,
                  "FEHLER: mehr als 10000000 Kurvenpunkte ! Standardwerte "},
        ScaleCase{"step_lost_in_large_x", "0", "2\n1e16\n1\n10000000000000010\n1\n1\n",
                  kStandardRange, 20, 20,
                  "FEHLER: Schrittweite zu klein f\xFCr diese x-Werte ! Standardwerte "},
        ScaleCase{"fitted_range_not_finite", "1", "3\nnan\n", kStandardRange, 20, 20,
                  "FEHLER: +-x ist keine endliche Zahl ! Massstab y bleibt 20 "},
        ScaleCase{"fitted_range_too_wide", "1", "3\n1e6\n", kStandardRange, 20, 20,
                  "FEHLER: +-x zu gross (h\xF6" "chstens 50000) ! Massstab y bleibt 20 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A decimal comma keeps the reading up to the comma, and term1 says so once
// for that answer.
TEST_F(SystemTest, DecimalCommaIsReadUpToTheCommaWithAHint) {
  Run(Program0("1,5", "-2", "-3", "1\n"));
  // ws.coef[1] holds a, here and in the next test.
  EXPECT_EQ(ws.coef[1], 1.0);
  const std::string hint = " HINWEIS: Dezimalpunkt verwenden (1,5 wurde als 1 gelesen) ";
  EXPECT_EQ(CountOf(AllText("term1"), hint), 1) << AllText("term1");
  // The other answers have no comma, so a second hint would mean that one was given for a clean
  // number.
  EXPECT_EQ(CountOf(AllText("term1"), "HINWEIS"), 1);
}

// Closing the window during a dialogue: the program runs to its end with
// default answers, and the picture of the last complete run stays.
TEST_F(SystemTest, ClosingDuringADialogueKeepsTheLastCompletePicture) {
  Run(Program0("1", "-2", "-3", "1\n"));
  const std::string complete = ReadFile("grafik.bmp");
  // 54 header bytes, then 620 rows of 950 * 3 = 2850 bytes, each padded to 2852. This check keeps
  // the last comparison from passing on two empty strings.
  ASSERT_EQ(complete.size(), 54u + 2852u * 620u);
  kit::ResetCore();  // a second start of the system
  // The window closes when only a has been answered, so b, c and the scale get the defaults.
  Run("@start 0\n2\n@close\n");
  // The 2 proves that the second run started and read its answer; otherwise an unchanged picture
  // would say nothing.
  EXPECT_EQ(ws.coef[1], 2.0);
  EXPECT_EQ(ReadFile("grafik.bmp"), complete);
}

}  // namespace
