// Programs 2 and 8 to 10 through the replay: the one table pass with its
// zeros, extrema, inflection points and integral, the list cap, and values
// that overflow or are undefined.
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
                 {"2.2 y=5.00694 ;  "}, "128.028", 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, ConstantFunctionFillsListsAndCountsTheRest) {
  ws.maxX[0] = 12345;  // the maxima list stays empty: its array is not touched
  Run("@start 2\n0\n0\n0\n0\n1\n@ende\n");
  const std::string log = ReadFile("terminal.txt");
  const Report r = ParseReport(log);
  // 300 steps after the first pass all three tests; each list keeps 101.
  ASSERT_EQ(r.zeros.size(), 101u);
  EXPECT_EQ(r.zeros[0], "-14.9 ;  ");  // a flat secant has no zero: the grid x
  EXPECT_EQ(r.maxima.size(), 0u);
  EXPECT_EQ(r.minima.size(), 101u);
  EXPECT_EQ(r.inflections.size(), 101u);
  EXPECT_EQ(CountOf(log, "\n ... und 199 weitere (Liste voll) "), 3);
  EXPECT_EQ(ws.maxX[0], 12345);
  EXPECT_EQ(r.integral, "0");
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
