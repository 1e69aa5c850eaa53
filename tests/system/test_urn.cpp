// SPDX-License-Identifier: GPL-3.0-or-later
// Program 7 through the replay: the three urn models with their texts,
// drawings, refusals, and the binomial coefficient.
#include <string>

#include "programs/urn.h"
#include "system_fixture.h"

namespace {

// The table fixes the edges as well as ordinary values: k = 0 and k = -1 both count as 1, and k
// above n counts as 0.
struct CoefficientCase {
  const char* name;
  int n, k;
  double value;
};

class Binomial : public ::testing::TestWithParam<CoefficientCase> {};

// The comparison is exact, with no tolerance, because every expected value is a whole number that
// a double holds without rounding, up to 49 over 6 = 13983816.
TEST_P(Binomial, Coefficient) {
  EXPECT_EQ(BinomialCoefficient(GetParam().n, GetParam().k), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Binomial,
    ::testing::Values(CoefficientCase{"five_over_two", 5, 2, 10},
                      CoefficientCase{"over_zero", 5, 0, 1},
                      CoefficientCase{"over_negative", 5, -1, 1},
                      CoefficientCase{"k_above_n", 2, 5, 0},
                      CoefficientCase{"forty_nine_over_six", 49, 6, 13983816}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers after the model number are N = 10, r = 4, n = 3 and k = 2. That gives a = C(4, 2) =
// 6, b = C(6, 1) = 6 and c = C(10, 3) = 120, so p = 6 * 6 / 120 = 0.3, and the expected value is n
// r / N = 3 * 4 / 10 = 1.2.
TEST_F(SystemTest, HypergeometricModel) {
  Run("@start 7\n0\n10\n4\n3\n2\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n\nKugeln insgesamt N: 10\ndavon rote Kugeln r: 4   \ngezogenen Kugeln n: "
                     "3\nvon den gezogenen Kugeln\nsind rot  k: 2    "
                     "\n a: 6.000000  b: 6.000000  c: 120.000000  "
                     "\n Wahrscheinlichkeit p: 0.300000  1/p=P: 3.333333 "
                     "\n Erwartungswert: 1.200000  "),
            std::string::npos)
      << log;
  // The literal is split after \xFC because a hex escape takes every hex digit that follows it,
  // and the c of "cklegen" is one. Other texts here are split for the same reason before b, c or
  // f, while \xFCr needs no split.
  EXPECT_EQ(LastRow("term1"), " Hypergeometrische Verteilung (ohne Zur\xFC" "cklegen)");
  // Ten balls from x = 200 on row 25: red ones left of black ones.
  int red = 0, black = 0, lastRed = 0, firstBlack = 950;
  for (int y = 25; y < 45; ++y) {
    for (int x = 190; x < 330; ++x) {
      if (Area().Pixel(x, y) == 0xFF0000) {
        ++red;
        lastRed = std::max(lastRed, x);
      }
      if (Area().Pixel(x, y) == 0x000000) {
        ++black;
        firstBlack = std::min(firstBlack, x);
      }
    }
  }
  // Without these two counts the order check below would pass on an empty picture, since the start
  // values 0 and 950 already satisfy it.
  EXPECT_GT(red, 0);
  EXPECT_GT(black, 0);
  EXPECT_LT(lastRed, firstBlack);
}

// The answers are p = 0.5, n = 4, ka = 1 and ke = 2. The terms are C(4, j) / 16, and the range
// sums j = 1 and j = 2: 0.25 + 0.375 = 0.625. The expected value is n p = 2 and the variance n p
// (1 - p) = 1.
TEST_F(SystemTest, BinomialModelWithBars) {
  Run("@start 7\n1\n0.5\n4\n1\n2\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n p:  0.500 n: 4  ka: 1  ke: 2 "
                     "\n j: 0 a: 0.062500  \n j: 1 a: 0.250000  \n j: 2 a: 0.375000  "
                     "\n j: 3 a: 0.250000  \n j: 4 a: 0.062500  "
                     "\nka: 1 ke: 2  \nWahrscheinlichkeit\nim Bereich:  0.625  "
                     "\nErwartungswert: 2.000000  Varianz: 1.000000 "),
            std::string::npos)
      << log;
  // Bars two pixels wide every 20 pixels from x = 150, 800 pixels per unit
  // of probability; inside ka .. ke red.
  struct Bar {
    // The topmost coloured row; the bars stand on row 399, so top = 400 - 800 a.
    int x, top;
    std::uint32_t colour;
  };
  // For j = 0, a = 0.0625 gives 50 rows and top 350; for j = 1, 0.25 gives 200 rows and top 200;
  // for j = 2, 0.375 gives 300 rows and top 100. Only j = 1 and j = 2 lie in ka .. ke and are red.
  for (const Bar& b : {Bar{150, 350, 0x000000}, Bar{170, 200, 0xFF0000}, Bar{190, 100, 0xFF0000},
                       Bar{210, 200, 0x000000}, Bar{230, 350, 0x000000}}) {
    // Both columns must be coloured at the top and at the foot and white just above the top, which
    // pins the height to the pixel. The white pixel at b.x + 2 then pins the right edge.
    for (int x : {b.x, b.x + 1}) {
      EXPECT_EQ(Area().Pixel(x, b.top), b.colour) << x;
      EXPECT_EQ(Area().Pixel(x, 399), b.colour) << x;
      EXPECT_EQ(Area().Pixel(x, b.top - 1), 0xFFFFFFu) << x;
    }
    EXPECT_EQ(Area().Pixel(b.x + 2, b.top), 0xFFFFFFu);
  }
}

// One row of the message table. The answers must end with a newline, because the test appends
// "@ende" directly behind them.
struct EndCase {
  const char* name;
  const char* answers;  // after "@start 7"
  const char* term1;    // expected in term1 (Windows-1252)
  const char* term;     // expected in terminal.txt, or ""
};

class UrnMessages : public SystemTest, public ::testing::WithParamInterface<EndCase> {};

// The message is looked for in term1 and, if the row names one, a result in the log. Whether the
// run counts as refused is read from the expected message itself: only rows containing ABBRUCH
// also require that no result was logged, so a new row for a refusal must include that word to get
// this check.
TEST_P(UrnMessages, ShowsTheMessage) {
  const EndCase& c = GetParam();
  Run(std::string("@start 7\n") + c.answers + "@ende\n");
  EXPECT_NE(AllText("term1").find(c.term1), std::string::npos) << AllText("term1");
  const std::string log = ReadFile("terminal.txt");
  if (*c.term) {
    EXPECT_NE(log.find(c.term), std::string::npos) << log;
  }
  // A refused run reports no result.
  if (std::string(c.term1).find("ABBRUCH") != std::string::npos) {
    EXPECT_EQ(CountOf(log, "Erwartungswert"), 0) << log;
    EXPECT_EQ(CountOf(log, "\n j: "), 0) << log;
    EXPECT_EQ(CountOf(log, "Binomialkoeffizienten:"), 0) << log;
  }
}

// The first answer picks the model: 0 hypergeometric, 1 binomial, 2 colours. The huge urn row
// stops after N, so its refusal has to come before the other counts are answered. A negative k
// needs its own refusal because a coefficient with negative k is 1, not 0: for 10, 2, 3, -1 the
// quotient would be 1 * 70 / 120, a plausible probability. In the colour rows the first sum fails
// with 3 + 2 + 1 + 2 + 1 + 2 = 11 against 10, the second with 5 drawn against 4.
INSTANTIATE_TEST_SUITE_P(
    Models, UrnMessages,
    ::testing::Values(
        EndCase{"binomial_exchanges_range", "1\n0.5\n4\n3\n1\n",
                "FEHLER: ke<ka ! Werte werden vertauscht!", "\nka: 1 ke: 3  "},
        EndCase{"binomial_p_one", "1\n1\n4\n1\n2\n", "FEHLER: Wahrscheinlichkeit p >=1 ! ABBRUCH ",
                ""},
        EndCase{"binomial_p_zero", "1\n0\n4\n1\n2\n", "FEHLER: Wahrscheinlichkeit p <=0 ! ABBRUCH ",
                ""},
        EndCase{"binomial_p_not_a_number", "1\nnan\n4\n1\n2\n",
                "FEHLER: Wahrscheinlichkeit p ist keine Zahl ! ABBRUCH ", ""},
        EndCase{"binomial_negative_trials", "1\n0.5\n-3\n0\n1\n",
                "FEHLER: Anzahl der Ereignisse n < 0 ! ABBRUCH ", ""},
        EndCase{"binomial_too_many_trials", "1\n0.01\n10001\n1\n2\n",
                "FEHLER: h\xF6" "chstens 10000 Ereignisse ! ABBRUCH ", ""},
        // C(2000, j) * 0.5^j passes the largest real near j = 667.
        EndCase{"binomial_probability_overflows", "1\n0.5\n2000\n0\n2000\n",
                "FEHLER: Zahlen zu gro\xDF (Binomialkoeffizient nicht darstellbar) ! ABBRUCH ", ""},
        EndCase{"hypergeometric_draws_more_than_urn", "0\n3\n1\n5\n1\n",
                "FEHLER: mehr Kugeln gezogen als in der Urne ! ABBRUCH ", ""},
        EndCase{"hypergeometric_more_red_drawn_than_in_urn", "0\n10\n2\n3\n3\n",
                "FEHLER: Wahrscheinlichkeit p = 0 (k > r ?) ! ABBRUCH ", ""},
        EndCase{"hypergeometric_negative_count", "0\n10\n2\n3\n-1\n",
                "FEHLER: negative Anzahl (n, k oder n-k) ! ABBRUCH ", ""},
        EndCase{"hypergeometric_huge_urn", "0\n5000001\n",
                "FEHLER: h\xF6" "chstens 5000000 Kugeln ! ABBRUCH ", ""},
        EndCase{"hypergeometric_empty_urn", "0\n0\n0\n0\n0\n",
                "FEHLER: keine Kugeln in der Urne (N = 0) ! ABBRUCH ", ""},
        // c = C(1100, 1000) overflows on the way; p would be a false 0.
        EndCase{"hypergeometric_coefficient_overflows", "0\n1100\n1000\n1000\n900\n",
                "FEHLER: Zahlen zu gro\xDF (Binomialkoeffizient nicht darstellbar) ! ABBRUCH ", ""},
        // a = C(1000, 1001) is 0 whatever c = C(1100, 1001) overflows to.
        EndCase{"hypergeometric_more_red_drawn_beside_huge_c", "0\n1100\n1000\n1001\n1001\n",
                "FEHLER: Wahrscheinlichkeit p = 0 (k > r ?) ! ABBRUCH ", ""},
        EndCase{"colours_first_check_fails", "2\n10\n3\n2\n1\n2\n1\n2\n",
                "FEHLER der Eingabepr\xFC" "fsumme !", ""},
        EndCase{"colours_second_check_fails", "2\n10\n3\n2\n1\n2\n1\n1\n4\n1\n1\n1\n1\n0\n1\n",
                "FEHLER der Eingabepr\xFC" "fsumme ! ABBRUCH", ""},
        EndCase{"colours_drawn_more_than_urn", "2\n2\n2\n0\n0\n0\n0\n0\n3\n3\n0\n0\n0\n0\n0\n",
                "FEHLER: Binomialkoeffizient N \xFC" "ber n ist 0 ! ABBRUCH ", ""},
        EndCase{"colours_coefficient_overflows",
                "2\n1100\n1100\n0\n0\n0\n0\n0\n550\n550\n0\n0\n0\n0\n0\n",
                "FEHLER: Zahlen zu gro\xDF (Binomialkoeffizient nicht darstellbar) ! ABBRUCH ",
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, BinomialModelWithManyTrialsPrintsAllAndDrawsNothing) {
  Run("@start 7\n1\n0.5\n150\n0\n150\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  // One line for each j from 0 to 150, both ends included.
  EXPECT_EQ(CountOf(log, "\n j: "), 151);
  // The middle term is about 0.065, which at 800 pixels per unit would be a bar some 52 pixels
  // high, so bars could not go unnoticed. ASSERT stops at the first coloured pixel instead of
  // reporting each one.
  for (std::uint32_t p : Area().Pixels()) ASSERT_EQ(p, 0xFFFFFFu);
}

// Up to 10 000 trials are computed and printed (no bars above 100).
TEST_F(SystemTest, BinomialModelWithTenThousandTrials) {
  // 10000 is the largest n accepted; the message table has 10001 refused. The first term is
  // 0.999^10000, about e^-10.005 = 0.000045, and the variance is 10 * 0.999 = 9.99.
  Run("@start 7\n1\n0.001\n10000\n0\n10000\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_EQ(CountOf(log, "\n j: "), 10001);
  EXPECT_NE(log.find("\n j: 0 a: 0.000045  "), std::string::npos);
  EXPECT_NE(log.find("\n j: 10 a: 0.125173  "), std::string::npos);
  EXPECT_NE(log.find("\nWahrscheinlichkeit\nim Bereich:  1.000  "
                     "\nErwartungswert: 10.000000  Varianz: 9.990000 "),
            std::string::npos);
}

// Counts are computed in full; the rows of balls are drawn as far as the
// area reaches.
TEST_F(SystemTest, LargeUrnsAreComputedInFull) {
  // Two runs in one script with no "@clear" between them; log and picture are read only after the
  // second. In the first, c = 20000 * 19999 / 2 = 199990000 and p = 10000 * 10000 / c = 0.500025.
  Run("@start 7\n0\n20000\n10000\n2\n1\n@start 7\n2\n20000\n20000\n0\n0\n0\n0\n0\n1\n1\n0\n0\n"
      "0\n0\n0\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n a: 10000.000000  b: 10000.000000  c: 199990000.000000  "
                     "\n Wahrscheinlichkeit p: 0.500025  1/p=P: 1.999900 "
                     "\n Erwartungswert: 1.000000  "),
            std::string::npos)
      << log;
  // In the second run all 20000 balls are red and one is drawn, so the red coefficient and the
  // total are both C(20000, 1) = 20000.
  EXPECT_NE(log.find("\n rot:     20000 "), std::string::npos) << log;
  EXPECT_NE(log.find("aus Kugeln gesamt: 20000"), std::string::npos) << log;
  // Red balls up to the right edge in the urn rows of both models.
  for (int row : {10, 25}) {
    // One red pixel in the last 20 columns is enough, so the check does not depend on where
    // exactly the last ball ends.
    bool red = false;
    for (int y = row; y < row + 15; ++y) {
      for (int x = 930; x < 950; ++x) red = red || Area().Pixel(x, y) == 0xFF0000u;
    }
    EXPECT_TRUE(red) << row;
  }
}

// The colours 3, 2, 1, 2, 1, 1 add up to 10 and the drawn 1, 1, 0, 1, 0, 1 to 4, hence two passed
// checksums. The coefficients are 3, 2, 1, 2, 1, 1 over C(10, 4) = 210: their product gives 12 /
// 210 = 0.05714, their sum 10 / 210 = 0.04762.
TEST_F(SystemTest, ColourCombinations) {
  Run("@start 7\n2\n10\n3\n2\n1\n2\n1\n1\n4\n1\n1\n0\n1\n0\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  EXPECT_NE(log.find("\n Binomialkoeffizienten:\n rot:     3 \n blau:    2 \n gelb:    1 "
                     "\n gruen:   2 \n schwarz: 1 \n wei\xDF:    1 "
                     "\nBinomialkoeffizient f\xFCr Kugeln gezogen \naus Kugeln gesamt: 210"
                     "\n \nWahrscheinlichkeit f\xFCr \nmultiplikative Verkn\xFCpfung: 5.714e-02 "
                     "\n \nWahrscheinlichkeit f\xFCr \nadditive Verkn\xFCpfung: 4.762e-02 "),
            std::string::npos)
      << log;
  EXPECT_EQ(CountOf(AllText("term1"), "Eingabepr\xFC" "fsumme ist OK"), 2);
}

// Both checksums hold here (10 and 4), so the run is carried through rather than refused, and the
// single zero factor makes the whole product 0.
TEST_F(SystemTest, ColourDrawnAboveItsTotalCountsZero) {
  // Four red drawn from three: C(3, 4) is 0 with its console message.
  Run("@start 7\n2\n10\n3\n2\n1\n2\n1\n1\n4\n4\n0\n0\n0\n0\n0\n@ende\n");
  EXPECT_NE(AllText("term3").find(" FEHLER Binomialleffizient: k>n"), std::string::npos);
  EXPECT_NE(ReadFile("terminal.txt").find("multiplikative Verkn\xFCpfung: 0.000e+00 "),
            std::string::npos);
}

}  // namespace
