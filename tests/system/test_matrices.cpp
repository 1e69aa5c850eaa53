// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 4, 5 and 6 through the replay: the linear system with its solution
// lines, the inverse with the row exchange, the product, the size limit for
// drawing, the refusal of sizes above 100 and the sizes below 1.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/font.h"
#include "platform/core/picture.h"
#include "system_fixture.h"

namespace {

constexpr std::uint32_t kBlue = 0x0000FF, kBlack = 0x000000, kRed = 0xFF0000,
                        kGreen = 0x009B00;

// A script: START of the program, the answers one a line, then ENDE.
std::string Script(int program, const std::vector<std::string>& answers) {
  std::string s = "@start " + std::to_string(program) + "\n";
  for (const std::string& a : answers) s += a + "\n";
  return s + "@ende\n";
}

struct Text {
  int x, y;
  std::uint32_t colour;
  std::string text;
};

// The font of a fresh area, in which the matrices are drawn.
const char* const kAreaFont = "6x13";

// A blank area with the texts drawn in order in the area's font.
kit::Picture Drawn(const std::vector<Text>& texts) {
  kit::Picture p(950, 620, 0xFFFFFF);
  for (const Text& t : texts) p.DrawText(t.x, t.y, t.colour, *kit::FindFont(kAreaFont), t.text);
  return p;
}

// Empty when the current area equals `expected`, else the first pixel that
// differs.
std::string AreaDiffers(const kit::Picture& expected) {
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (Area().Pixel(x, y) != expected.Pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(Area().Pixel(x, y)) + ", expected " +
               std::to_string(expected.Pixel(x, y));
      }
    }
  }
  return "";
}

// True when, within the text's cells at (x, y), exactly the glyph pixels of
// `text` have `colour`: the text was drawn there in that colour and nothing
// of that colour lies around it.
bool ShowsInColour(int x, int y, std::uint32_t colour, const std::string& text) {
  const kit::BitmapFont* font = kit::FindFont(kAreaFont);
  kit::Picture alone(950, 620, 0xFFFFFF);
  alone.DrawText(x, y, 0, *font, text);
  const int width = font->CellWidth() * static_cast<int>(text.size());
  for (int py = y; py < y + font->CellHeight(); ++py) {
    for (int px = x; px < x + width; ++px) {
      const bool glyph = alone.Pixel(px, py) == 0;
      if (glyph != (Area().Pixel(px, py) == colour)) return false;
    }
  }
  return true;
}

const std::vector<Text> kTemplate = {
    {10, 5, kBlack, "Lineare Gleichungen mit n Unbekannten"},
    {10, 40, kBlack, "a[1,1]*x[1] + a[1,2]*x[2 ]+ . . . + a[1,n]*x[n] = c[1]"},
    {10, 55, kBlack, "a[2,1]*x[1] + a[2,2]*x[2] + . . . + a[2,n]*x[n] = c[2]"},
    {10, 70, kBlack, "  .                                .           .  "},
    {10, 85, kBlack, "  .                                .           .  "},
    {10, 100, kBlack, "  .                                .           .  "},
    {10, 115, kBlack, "a[n,1]*x[1] + a[n,2]*x[2]+ . . . + a[n,n]*x[n] = c[n]"},
};

std::vector<Text> WithTemplate(const std::vector<Text>& texts) {
  std::vector<Text> all = kTemplate;
  all.insert(all.end(), texts.begin(), texts.end());
  return all;
}

const char* const kNoSolution = " keine L\xF6sung wegen Division durch 0 ";
const char* const kTooLarge = " FEHLER: h\xF6" "chstens 100 Zeilen und Spalten ! ";

class Matrices : public SystemTest {};

// ---- Program 4 ----

TEST_F(Matrices, LinearSystemTwoByTwo) {
  Run(Script(4, {"2", "2", "1", "5", "1", "3", "10"}));
  EXPECT_NE(ReadFile("terminal.txt").find("\n\n\n L\xF6sungen: \n x[1]=   1.000 \n x[2]=   3.000 "),
            std::string::npos);
  EXPECT_EQ(ws.resultCode, 1);
  EXPECT_EQ(AreaDiffers(Drawn(WithTemplate({
                {300, 10, kBlue, "   2.00  "},
                {300, 10, kBlack, "            x1 "},
                {350, 10, kBlue, "   1.00  "},
                {350, 10, kBlack, "            x2 "},
                {430, 10, kRed, "=   5.00 "},
                {300, 25, kBlue, "   1.00  "},
                {300, 25, kBlack, "            x1 "},
                {350, 25, kBlue, "   3.00  "},
                {350, 25, kBlack, "            x2 "},
                {430, 25, kRed, "=  10.00 "},
                {480, 10, kGreen, "x[1]=   1.000 "},
                {480, 25, kGreen, "x[2]=   3.000 "},
            }))),
            "");
  const std::string questions = AllText("term2");
  EXPECT_NE(questions.find("   a[1,1];  a[1,2];    c[1];   a[2,1];  a[2,2];    c[2]; "),
            std::string::npos)
      << questions;
  // No warning about a[1][1]: a zero there is handled by exchanging rows.
  EXPECT_EQ(AllText("term1"), "");
}

struct SolutionCase {
  const char* name;
  const char* c;     // the system is 1 * x = c
  const char* line;  // the line in term
  const char* drawn; // the green text
};

class MatricesSolution : public SystemTest, public ::testing::WithParamInterface<SolutionCase> {};

TEST_P(MatricesSolution, SmallComponentsInExponentFormInTermOnly) {
  const SolutionCase& s = GetParam();
  Run(Script(4, {"1", "1", s.c}));
  EXPECT_NE(ReadFile("terminal.txt").find(std::string(" L\xF6sungen: ") + s.line),
            std::string::npos)
      << ReadFile("terminal.txt");
  EXPECT_TRUE(ShowsInColour(430, 10, kGreen, s.drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatricesSolution,
    ::testing::Values(SolutionCase{"exact_zero", "0", "\n x[1]= 0.000000e+00 ", "x[1]=   0.000 "},
                      SolutionCase{"below_threshold", "-0.0004", "\n x[1]= -4.000000e-04 ",
                                   "x[1]=  -0.000 "},
                      SolutionCase{"at_threshold", "0.001", "\n x[1]=   0.001 ", "x[1]=   0.001 "},
                      SolutionCase{"large", "-1234.5", "\n x[1]= -1234.500 ", "x[1]= -1234.500 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoSolutionCase {
  const char* name;
  int program;
  std::vector<std::string> answers;
};

class MatricesNoSolution : public SystemTest,
                           public ::testing::WithParamInterface<NoSolutionCase> {};

TEST_P(MatricesNoSolution, ReportsDivisionByZeroAndShowsNoResult) {
  const NoSolutionCase& s = GetParam();
  ws.resultCode = 5;
  Run(Script(s.program, s.answers));
  EXPECT_EQ(LastRow("term1"), kNoSolution);
  EXPECT_EQ(ws.resultCode, 0);
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "L\xF6sungen"), 0);
  // Neither solutions (green) nor the inverse's block (from y = 110) appear.
  for (int y = 0; y < 620; ++y) {
    for (int x = 0; x < 950; ++x) {
      ASSERT_NE(Area().Pixel(x, y), kGreen) << x << ", " << y;
      if (s.program == 5 && y >= 110) {
        ASSERT_EQ(Area().Pixel(x, y), 0xFFFFFFu) << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatricesNoSolution,
    ::testing::Values(
        NoSolutionCase{"system_singular", 4, {"2", "1", "2", "3", "2", "4", "6"}},
        // Singular up to rounding: the residue pivots are never divided by.
        NoSolutionCase{"system_singular_decimals", 4,
                       {"3", "0.1", "0.2", "0.3", "1", "0.4", "0.5", "0.6", "2", "0.7", "0.8",
                        "0.9", "3"}},
        NoSolutionCase{"system_of_zero_equations", 4, {"0"}},
        NoSolutionCase{"system_of_negative_size", 4, {"-3"}},
        NoSolutionCase{"inverse_singular", 5, {"2", "1", "2", "2", "4"}},
        NoSolutionCase{"inverse_singular_decimals", 5,
                       {"3", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A regular system with a[1][1] = 0 is solved: the rows are exchanged
// inside the elimination, and nothing warns against the zero.
TEST_F(Matrices, LinearSystemWithZeroFirstElementIsSolved) {
  Run(Script(4, {"2", "0", "1", "1", "1", "0", "1"}));
  EXPECT_EQ(ws.resultCode, 1);
  EXPECT_NE(ReadFile("terminal.txt").find("\n\n\n L\xF6sungen: \n x[1]=   1.000 \n x[2]=   1.000 "),
            std::string::npos);
  EXPECT_TRUE(ShowsInColour(480, 10, kGreen, "x[1]=   1.000 "));
  EXPECT_EQ(CountOf(AllText("term1"), "ACHTUNG"), 0);
}

// ---- Program 5 ----

struct InverseCase {
  const char* name;
  std::vector<std::string> answers;
  const char* pivoted;  // the pivoted matrix in the log, or "" when none is printed
  std::vector<Text> drawn;
};

class MatricesInverse : public SystemTest, public ::testing::WithParamInterface<InverseCase> {};

// The matrix, the pivoted matrix when rows were exchanged, and the reduced
// matrix beside the inverse, all in blue.
TEST_P(MatricesInverse, DrawsTheMatricesAndTheInverse) {
  const InverseCase& c = GetParam();
  Run(Script(5, c.answers));
  EXPECT_EQ(ws.resultCode, 1);
  const std::string log = ReadFile("terminal.txt");
  if (*c.pivoted) {
    EXPECT_NE(log.find(c.pivoted), std::string::npos) << log;
  } else {
    EXPECT_EQ(CountOf(log, "Pivotisierte"), 0) << log;
  }
  EXPECT_EQ(AreaDiffers(Drawn(c.drawn)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatricesInverse,
    ::testing::Values(
        InverseCase{"rows_exchanged_for_a_zero_first_element",
                    {"2", "0", "1", "1", "0"},
                    "\n a[1,1] =   0.000; \n a[1,2] =   1.000; \n a[2,1] =   1.000; "
                    "\n a[2,2] =   0.000; \n Pivotisierte Matrix: \n a[1,1] =   1.000; "
                    "\n a[1,2] =   0.000; \n a[2,1] =   0.000; \n a[2,2] =   1.000; ",
                    {
                        {105, 10, kBlue, "   0.000  "},
                        {160, 10, kBlue, "   1.000  "},
                        {105, 25, kBlue, "   1.000  "},
                        {160, 25, kBlue, "   0.000  "},
                        {275, 10, kBlue, "pivotisierte Matrix:"},
                        {455, 10, kBlue, "   1.000  "},
                        {510, 10, kBlue, "   0.000  "},
                        {455, 25, kBlue, "   0.000  "},
                        {510, 25, kBlue, "   1.000  "},
                        // The reduced matrix is the unit matrix; the inverse is
                        // that of the matrix as typed, which is its own inverse.
                        {100, 110, kBlue, "   1.0000  "},
                        {460, 110, kBlue, "   0.0000  "},
                        {150, 110, kBlue, "   0.0000  "},
                        {520, 110, kBlue, "   1.0000  "},
                        {100, 125, kBlue, "   0.0000  "},
                        {460, 125, kBlue, "   1.0000  "},
                        {150, 125, kBlue, "   1.0000  "},
                        {520, 125, kBlue, "   0.0000  "},
                    }},
        InverseCase{"no_exchange",
                    {"2", "4", "7", "2", "6"},
                    "",
                    {
                        {105, 10, kBlue, "   4.000  "},
                        {160, 10, kBlue, "   7.000  "},
                        {105, 25, kBlue, "   2.000  "},
                        {160, 25, kBlue, "   6.000  "},
                        {100, 110, kBlue, "   1.0000  "},
                        {460, 110, kBlue, "   0.6000  "},
                        {150, 110, kBlue, "   0.0000  "},
                        {520, 110, kBlue, "  -0.7000  "},
                        {100, 125, kBlue, "   0.0000  "},
                        {460, 125, kBlue, "  -0.2000  "},
                        {150, 125, kBlue, "   1.0000  "},
                        {520, 125, kBlue, "   0.4000  "},
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// After the exchange the inverse drawn is still that of the typed matrix:
// A * b is the unit matrix, and the drawn columns are b's, not swapped.
TEST_F(Matrices, InverseAfterExchangeIsThatOfTheTypedMatrix) {
  const double typed[3][3] = {{0, 2, 1}, {1, 1, 0}, {3, 0, 1}};
  std::vector<std::string> answers = {"3"};
  for (const auto& row : typed) {
    for (double v : row) answers.push_back(std::to_string(static_cast<int>(v)));
  }
  Run(Script(5, answers));
  ASSERT_EQ(ws.resultCode, 1);
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "Pivotisierte Matrix"), 1);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double sum = 0;
      for (int k = 1; k <= 3; ++k) sum += typed[i - 1][k - 1] * ws.matB[k][j];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << i << ", " << j;
    }
  }
  // The inverse is (1/5) * ((-1, 2, 1), (1, 3, -1), (3, -6, 2)); its first row
  // as drawn.
  EXPECT_TRUE(ShowsInColour(460, 110, kBlue, "  -0.2000  "));
  EXPECT_TRUE(ShowsInColour(520, 110, kBlue, "   0.4000  "));
  EXPECT_TRUE(ShowsInColour(580, 110, kBlue, "   0.2000  "));
}

// n = 11: the dialogue runs and the inverse is computed, but nothing is drawn
// or echoed.
TEST_F(Matrices, InverseOfOrderElevenShowsNothing) {
  std::vector<std::string> answers = {"11"};
  for (int i = 1; i <= 11; ++i) {
    for (int j = 1; j <= 11; ++j) answers.push_back(i == j ? "2" : "0");
  }
  Run(Script(5, answers));
  EXPECT_EQ(ws.resultCode, 1);
  EXPECT_EQ(ws.matB[11][11], 0.5);
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "a["), 0);
  EXPECT_EQ(CountOf(AllText("term2"), " a["), 121);
  EXPECT_EQ(AreaDiffers(Drawn({})), "");
  EXPECT_EQ(AllText("term1"), "");
}

// ---- Program 6 ----

TEST_F(Matrices, ProductTwoByThreeTimesThreeByTwo) {
  Run(Script(6, {"2", "3", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(LastRow("term1"), "Matrix Multiplikation A(m,n) * B(n,m) = C(m,n)");
  const std::string questions = AllText("term2");
  EXPECT_NE(questions.find("   a[1,1];  a[1,2];  a[1,3];   a[2,1];  a[2,2];  a[2,3];   b[1,1]; "
                           " b[1,2];   b[2,1];  b[2,2];   b[3,1];  b[3,2];   "),
            std::string::npos)
      << questions;
  EXPECT_EQ(AreaDiffers(Drawn({
                {100, 10, kBlue, "  1.000  "},
                {150, 10, kBlue, "  2.000  "},
                {200, 10, kBlue, "  3.000  "},
                {100, 25, kBlue, "  4.000  "},
                {150, 25, kBlue, "  5.000  "},
                {200, 25, kBlue, "  6.000  "},
                {500, 10, kBlue, "  7.000  "},
                {550, 10, kBlue, "  8.000  "},
                {500, 25, kBlue, "  9.000  "},
                {550, 25, kBlue, " 10.000  "},
                {500, 40, kBlue, " 11.000  "},
                {550, 40, kBlue, " 12.000  "},
                {110, 210, kBlue, "  58.000  "},
                {170, 210, kBlue, "  64.000  "},
                {110, 225, kBlue, " 139.000  "},
                {170, 225, kBlue, " 154.000  "},
            })),
            "");
  // Not in the report (after the log's date line, whose time may hold "58").
  const std::string log = ReadFile("terminal.txt");
  EXPECT_EQ(CountOf(log.substr(log.find('\n') + 1), "58"), 0);
}

struct ProductSizeCase {
  const char* name;
  std::vector<std::string> answers;
  int aAsked, bAsked;
  double c11;  // C[1][1] afterwards (the workspace starts at 0)
};

class MatricesProductSizes : public SystemTest,
                             public ::testing::WithParamInterface<ProductSizeCase> {};

TEST_P(MatricesProductSizes, AsksOnlyWhatTheSizesName) {
  const ProductSizeCase& s = GetParam();
  Run(Script(6, s.answers));
  EXPECT_EQ(CountOf(AllText("term2"), " a["), s.aAsked);
  EXPECT_EQ(CountOf(AllText("term2"), " b["), s.bAsked);
  EXPECT_EQ(ws.matC[1][1], s.c11);
}

std::vector<std::string> ProductAnswers(const char* m, int n, const char* k, int elements) {
  std::vector<std::string> answers = {m, std::to_string(n), k};
  for (int i = 0; i < elements; ++i) answers.push_back("1");
  return answers;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatricesProductSizes,
    ::testing::Values(
        ProductSizeCase{"no_rows_asks_b_only", {"0", "1", "2", "5", "6"}, 0, 2, 0},
        ProductSizeCase{"no_columns_asks_a_only", {"2", "1", "0", "5", "6"}, 2, 0, 0},
        ProductSizeCase{"negative_rows_as_zero", {"-4", "1", "1", "5"}, 0, 1, 0},
        ProductSizeCase{"inner_size_zero", {"1", "0", "1"}, 0, 0, 0},
        ProductSizeCase{"inner_size_100_fits", ProductAnswers("1", 100, "1", 200), 100, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// n = 11 governs all three matrices: none is drawn, whatever m and k are.
TEST_F(Matrices, ProductWithElevenColumnsDrawsNothing) {
  Run(Script(6, ProductAnswers("2", 11, "2", 44)));
  EXPECT_EQ(ws.matC[2][2], 11);
  EXPECT_EQ(AreaDiffers(Drawn({})), "");
}

// ---- Sizes above 100 ----

struct RefusalCase {
  const char* name;
  int program;
  std::vector<std::string> answers;
};

class MatricesRefusal : public SystemTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MatricesRefusal, RefusesBeforeAnyElement) {
  const RefusalCase& s = GetParam();
  ws.resultCode = 5;
  Run(Script(s.program, s.answers));
  EXPECT_EQ(LastRow("term1"), kTooLarge);
  EXPECT_EQ(CountOf(AllText("term2"), "["), 0);
  EXPECT_EQ(ws.resultCode, 5);
  EXPECT_EQ(CountOf(ReadFile("terminal.txt"), "a["), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatricesRefusal,
    ::testing::Values(RefusalCase{"system_101", 4, {"101"}},
                      RefusalCase{"inverse_huge", 5, {"2147483647"}},
                      RefusalCase{"product_rows", 6, {"101"}},
                      RefusalCase{"product_inner", 6, {"1", "101"}},
                      RefusalCase{"product_columns_of_b", 6, {"1", "1", "500"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
