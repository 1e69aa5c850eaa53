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

struct MessageCase {
  const char* name;
  std::string points;
  int messages;  // "Fehler: kollineare Punkte" lines
  bool traces;   // any trace line drawn
};

class PlaneMessages : public SystemTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PlaneMessages, ReportsZeroCoefficients) {
  Run("@start 11\n" + GetParam().points + "@ende\n");
  EXPECT_EQ(CountOf(AllText("term1"), "Fehler: kollineare Punkte"), GetParam().messages);
  const int traced = CountColour(0x00FF00, 0, 0, 949, 619) + CountColour(0x0000FF, 0, 0, 949, 619);
  EXPECT_EQ(traced > 0, GetParam().traces);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneMessages,
    ::testing::Values(
        MessageCase{"a_and_c_zero", Points("0\n0\n0\n", "1\n0\n0\n", "0\n0\n1\n"), 2, false},
        MessageCase{"coincident_points", Points("1\n2\n3\n", "1\n2\n3\n", "0\n0\n1\n"), 3, false},
        MessageCase{"general_plane", Points("1\n0\n0\n", "0\n2\n0\n", "0\n0\n3\n"), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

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
  EXPECT_NE(term1.find("Kein Schnittpunkt: Gerade parallel zur Ebene, in der Ebene oder Ebene "
                       "nicht bestimmt "),
            std::string::npos)
      << term1;
  EXPECT_EQ(term1.find("Schnittpunkt x="), std::string::npos);
  EXPECT_EQ(ws.param2, 0);
  EXPECT_EQ(ws.param3, 7);
}

}  // namespace
