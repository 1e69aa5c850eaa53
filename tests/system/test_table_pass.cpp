// Programs 2 and 8 to 10 through the replay: the one table pass with its
// zeros, extrema, inflection points and integral, flat steps and rounding
// noise, the list cap, and values that overflow or are undefined.
#include <string>
#include <vector>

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
  EXPECT_EQ(r.maxima, (Strings{"-11 y=0.99999;  ", "-4.7 y=0.999923;  ", "1.6 y=0.999574;  ",
                               "7.9 y=0.998941;  ", "14.1 y=0.999309;  "}));
  ASSERT_EQ(r.minima.size(), 5u);
  EXPECT_EQ(r.minima[0].substr(0, 6), "-14.1 ");
  EXPECT_EQ(r.minima[4].substr(0, 4), "11  ");
  EXPECT_EQ(r.inflections.size(), 9u);
  EXPECT_LT(std::abs(std::stod(r.integral)), 1e-9);
  // The red curve over the frame drawn first.
  int red = 0;
  for (std::uint32_t p : kit::CurrentArea()->picture->Pixels()) red += p == 0xFF0000;
  EXPECT_GT(red, 500);
  EXPECT_EQ(ReadFile("grafik.bmp").size(), 54u + 2852u * 620u);
}

struct PassCase {
  const char* name;
  const char* script;
  Strings zeros, maxima, minima, inflections;
  const char* integral;
  double scaleY;
};

class TablePass : public SystemTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TablePass, FindsPointsAndIntegral) {
  const PassCase& c = GetParam();
  Run(c.script);
  const Report r = ParseReport(ReadFile("terminal.txt"));
  EXPECT_EQ(r.zeros, c.zeros);
  EXPECT_EQ(r.maxima, c.maxima);
  EXPECT_EQ(r.minima, c.minima);
  EXPECT_EQ(r.inflections, c.inflections);
  EXPECT_EQ(r.integral, c.integral);
  EXPECT_EQ(ws.scaleY, c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(
    Models, TablePass,
    ::testing::Values(
        PassCase{"sine_shifted",
                 "@start 2\n2\n1\n0.5\n1\n1\n@ende\n",
                 {"-7.23736 ;  ", "-3.04593 ;  ", "5.32985 ;  ", "9.51952 ;  "},
                 {"-11.4 y=2.99985;  ", "1.1 y=2.99957;  ", "13.7 y=2.99998;  "},
                 {"-5.1  y=-0.999568;  ", "7.4  y=-0.999847;  "},
                 {"-14.5 y=1.06636 ;  ", "-8.2 y=0.916839 ;  ", "-2 y=1 ;  ",
                  "-1.9 y=1.09996 ;  ", "4.3 y=0.983186 ;  ", "10.6 y=1.03363 ;  "},
                 "36.3131",
                 20},
        PassCase{"linear_plus_exp",
                 "@start 8\n1\n1\n-1\n1\n@ende\n",
                 {},
                 {},
                 {"-3.65541e-14  y=1;  "},
                 {},
                 "3.27174e+06",
                 20},
        PassCase{"saturation", "@start 9\n10\n10\n1\n1\n@ende\n", {"-1.7603e-15 ;  "}, {}, {},
                 {}, "-3.27171e+07", 20},
        PassCase{"saturation_fitted", "@start 9\n10\n10\n1\n3\n2\n@ende\n", {"-1.7603e-15 ;  "},
                 {}, {}, {}, "-3.27171e+07", 6},
        PassCase{"logistic", "@start 10\n1\n10\n0.1\n1\n@ende\n", {}, {}, {},
                 {"2.2 y=5.00694 ;  "}, "128.028", 20},
        // A second difference of exactly 0 between two of opposite sign: the
        // inflection at x = 0 ends two steps.
        PassCase{"inflection_on_a_grid_point",
                 "@start 2\n0.5\n0\n3\n-1\n2\n-2\n0.25\n2\n20\n20\n@ende\n",
                 {},
                 {"-1.5 y=-0.511235;  ", "0.5 y=-0.501253;  "},
                 {"-0.5  y=-1.49875;  ", "1.5  y=-1.48877;  "},
                 {"-1 y=-1.07056 ;  ", "0 y=-1 ;  ", "0.25 y=-0.659181 ;  ", "1.25 y=-1.28578 ;  "},
                 "-4",
                 20},
        // Straight lines: their second differences are rounding noise only.
        PassCase{"line_2x", "@start 8\n2\n0\n1\n1\n@ende\n", {"-0 ;  "}, {}, {}, {},
                 "-2.23066e-12", 20},
        PassCase{"line_x_plus_1", "@start 8\n1\n1\n0\n1\n@ende\n", {"-1 ;  "}, {}, {}, {},
                 "30", 20},
        // Constants: every step is flat.
        PassCase{"constant_a_0", "@start 2\n0\n1\n1\n2\n1\n@ende\n", {}, {}, {}, {}, "60", 20},
        PassCase{"constant_c_0", "@start 2\n1\n1\n0\n0\n1\n@ende\n", {}, {}, {}, {},
                 "25.2441", 20},
        PassCase{"constant_0", "@start 2\n0\n0\n0\n0\n1\n@ende\n", {}, {}, {}, {}, "0", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The logistic curve flattens to its limit S = 100, where the second
// differences sink into rounding noise and change sign at random: only the
// true inflection near ln(49)/5 = 0.78 is listed.
TEST_F(SystemTest, SaturatingCurveListsOnlyItsTrueInflection) {
  Run("@start 10\n2\n100\n0.05\n1\n@ende\n");
  EXPECT_EQ(ParseReport(ReadFile("terminal.txt")).inflections, Strings{"0.8 y=52.7019 ;  "});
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
  EXPECT_EQ(r.zeros[0], "-14.9438 ;  ");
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
