// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 11 and 12 through the replay: the plane's coefficients and
// messages, the marks, triangle and trace lines in the oblique frame, and the
// intersection with a line.
#include <string>

#include "system_fixture.h"

namespace {

std::string Points(const std::string& p1, const std::string& p2, const std::string& p3) {
  return p1 + p2 + p3;
}

int CountColour(std::uint32_t colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += Area().Pixel(x, y) == colour;
  }
  return n;
}

const std::string kUnitPlane = Points("1\n0\n0\n", "0\n1\n0\n", "0\n0\n1\n");

TEST_F(SystemTest, PlaneThroughUnitPoints) {
  Run("@start 11\n" + kUnitPlane + "@ende\n");
  EXPECT_EQ(LastRow("term1"), " A=  1.00 B=  1.00 C=  1.00 D= -1.00) ;");
  EXPECT_NE(ReadFile("terminal.txt")
                .find("\n\n x1=  1.00  y1=  0.00  z1=  0.00 \n x2=  0.00  y2=  1.00  z2=  0.00 "
                      "\n x3=  0.00  y3=  0.00  z3=  1.00 "),
            std::string::npos);
  // Red marks at (495, 310), (475, 290), (460, 324): arm ends no line crosses.
  EXPECT_EQ(Area().Pixel(497, 310), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(495, 312), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(473, 290), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(475, 288), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(458, 324), 0xFF0000u);
  EXPECT_EQ(Area().Pixel(460, 326), 0xFF0000u);
  // The three trace lines over the triangle's sides.
  EXPECT_EQ(Area().Pixel(485, 300), 0xFF0000u);
  EXPECT_GT(CountColour(0x00FF00, 470, 311, 490, 323), 10);
  EXPECT_GT(CountColour(0x0000FF, 462, 292, 473, 322), 10);
  // The oblique frame is there: its axis runs to the lower left.
  EXPECT_EQ(Area().Pixel(475 - 300, 310 + 300), 0x000000u);
}

// What term1 shows after the coefficient row, its rows joined.
std::string AfterCoefficients(const std::string& term1) {
  const size_t at = term1.rfind(") ;");
  return at == std::string::npos ? "<no coefficients>" : term1.substr(at + 3);
}

struct MessageCase {
  const char* name;
  std::string points;
  const char* messages;  // as AfterCoefficients gives them
  const char* traces;    // colours of the trace lines drawn: r, g, b
};

class PlaneMessages : public SystemTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PlaneMessages, ReportsZeroCoefficients) {
  const MessageCase& c = GetParam();
  Run("@start 11\n" + c.points + "@ende\n");
  EXPECT_EQ(AfterCoefficients(AllText("term1")), c.messages);
  const std::string traces = c.traces;
  // The three marks hold at most 27 red pixels; a red trace adds more.
  EXPECT_EQ(CountColour(0xFF0000, 0, 0, 949, 619) > 27, traces.find('r') != std::string::npos);
  EXPECT_EQ(CountColour(0x00FF00, 0, 0, 949, 619) > 0, traces.find('g') != std::string::npos);
  EXPECT_EQ(CountColour(0x0000FF, 0, 0, 949, 619) > 0, traces.find('b') != std::string::npos);
}

constexpr const char* kCollinear =
    " Fehler: kollineare Punkte; A=0 Fehler: kollineare Punkte; B=0"
    " Fehler: kollineare Punkte; C=0";

INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneMessages,
    ::testing::Values(
        MessageCase{"points_on_a_line", Points("1\n1\n1\n", "2\n2\n2\n", "3\n3\n3\n"), kCollinear,
                    ""},
        MessageCase{"coincident_points", Points("1\n2\n3\n", "1\n2\n3\n", "0\n0\n1\n"), kCollinear,
                    ""},
        // A zero coefficient of a plane: the plane runs parallel to that axis,
        // and the traces whose divisors are non-zero are drawn.
        MessageCase{"a_zero", Points("0\n1\n0\n", "0\n0\n1\n", "1\n0\n1\n"),
                    " A=0: Ebene parallel zur x-Achse", "b"},
        MessageCase{"b_zero", Points("1\n0\n0\n", "0\n0\n1\n", "1\n1\n0\n"),
                    " B=0: Ebene parallel zur y-Achse", "g"},
        MessageCase{"c_zero", Points("1\n0\n0\n", "0\n1\n0\n", "1\n0\n1\n"),
                    " C=0: Ebene parallel zur z-Achse", "r"},
        MessageCase{"a_and_c_zero", Points("0\n0\n0\n", "1\n0\n0\n", "0\n0\n1\n"),
                    " A=0: Ebene parallel zur x-Achse C=0: Ebene parallel zur z-Achse", ""},
        MessageCase{"general_plane", Points("1\n0\n0\n", "0\n2\n0\n", "0\n0\n3\n"), "", "rgb"}),
    [](const auto& info) { return std::string(info.param.name); });

// A coordinate that is not a finite number ends the run once every coordinate
// is read: one line on term1, and only the oblique frame in the area.
struct NonFiniteCase {
  const char* name;
  std::string script;
  const char* error;      // the last row of term1
  const char* lastAsked;  // the last prompt, in term3
};

class NonFiniteCoordinate : public SystemTest,
                            public ::testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteCoordinate, EndsTheRunBeforeDrawing) {
  const NonFiniteCase& c = GetParam();
  Run(c.script + "@ende\n");
  EXPECT_EQ(LastRow("term1"), c.error);
  EXPECT_EQ(CountOf(AllText("term1"), "Fehler"), 1);
  EXPECT_EQ(AllText("term1").find(") ;"), std::string::npos);
  EXPECT_NE(AllText("term3").find(c.lastAsked), std::string::npos);
  int black = 0;
  for (std::uint32_t p : Area().Pixels()) {
    ASSERT_TRUE(p == 0xFFFFFF || p == 0x000000) << std::hex << p;
    black += p == 0x000000;
  }
  EXPECT_GT(black, 0);  // the frame
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NonFiniteCoordinate,
    ::testing::Values(NonFiniteCase{"nan_in_program_11",
                                    "@start 11\n" + Points("1\n0\n0\n", "0\nnan\n0\n", "0\n0\n1\n"),
                                    " Fehler: y2 ist keine endliche Zahl", "z3 eingeben: "},
                      NonFiniteCase{
                          "first_of_two_is_named",
                          "@start 11\n" + Points("-inf\n0\n0\n", "0\n1\n0\n", "0\n0\ninf\n"),
                          " Fehler: x1 ist keine endliche Zahl", "z3 eingeben: "},
                      NonFiniteCase{"overflow_in_program_12",
                                    "@start 12\n" + kUnitPlane + "0\n0\n0\n1\n1\n1e999\n",
                                    " Fehler: z5 ist keine endliche Zahl", "z5 eingeben: "}),
    [](const auto& info) { return std::string(info.param.name); });

// Every coordinate is asked even after a bad one, so the answers that follow
// in a script stay with their questions.
TEST_F(SystemTest, NonFiniteCoordinateKeepsTheDialogue) {
  Run("@start 11\n" + Points("nan\n0\n0\n", "0\n1\n0\n", "0\n0\n1\n") + "@start 11\n" + kUnitPlane +
      "@ende\n");
  EXPECT_NE(AllText("term1").find(" Fehler: x1 ist keine endliche Zahl"), std::string::npos);
  EXPECT_EQ(LastRow("term1"), " A=  1.00 B=  1.00 C=  1.00 D= -1.00) ;");
}

TEST_F(SystemTest, PlaneThroughOriginHasPointTraces) {
  Run("@start 11\n" + Points("1\n-1\n0\n", "0\n1\n-1\n", "-1\n0\n1\n") + "@ende\n");
  EXPECT_EQ(CountOf(AllText("term1"), "Fehler"), 0);
  // All three traces have length zero at the origin; blue is drawn last.
  EXPECT_EQ(Area().Pixel(475, 310), 0x0000FFu);
}

TEST_F(SystemTest, LineMeetsUnitPlane) {
  Run("@start 12\n" + kUnitPlane + "0\n0\n0\n1\n1\n1\n@ende\n");
  EXPECT_EQ(LastRow("term1"), "Schnittpunkt x= 0.33 y= 0.33 z= 0.33 ) ;");
  EXPECT_EQ(ws.param1, 1);
  EXPECT_EQ(ws.param2, 3);
  EXPECT_EQ(ws.param3, 1.0 / 3);
  // The blue mark at (476, 308).
  EXPECT_EQ(Area().Pixel(472, 308), 0x0000FFu);
  EXPECT_EQ(Area().Pixel(476, 312), 0x0000FFu);
  EXPECT_NE(AllText("term3").find("y5 eingeben: 1"), std::string::npos);
}

TEST_F(SystemTest, LineParallelToPlaneHasNoIntersection) {
  ws.param3 = 7;
  Run("@start 12\n" + kUnitPlane + "0\n0\n0\n1\n-1\n0\n@ende\n");
  const std::string term1 = AllText("term1");
  EXPECT_NE(term1.find("Kein Schnittpunkt: Gerade parallel zur Ebene "), std::string::npos)
      << term1;
  EXPECT_EQ(term1.find("Schnittpunkt x="), std::string::npos);
  EXPECT_EQ(ws.param2, 0);
  EXPECT_EQ(ws.param3, 7);
}

}  // namespace
