// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal answers give the same truth as integer ones: zero tests that know
// their rounding, points of curves decided by sign changes, counts that make
// no urn refused. Each case is a complete answer sequence through the replay;
// its true answer is worked out exactly in the comment above it.
#include <string>

#include "system_fixture.h"

namespace {

struct DecimalCase {
  const char* name;
  std::string script;
  const char* where;     // "term1", or "lists" for the point lists in terminal.txt
  const char* expected;  // term1's rows after the title, or the lists
};

// The report's four point lists, from "Nullstellen" up to the integral's
// line (its value, or that it has none).
std::string PointLists(const std::string& log) {
  const size_t from = log.find("\n Nullstellen:");
  const size_t to = log.find("\n Integral", from);
  if (from == std::string::npos || to == std::string::npos) return "<no lists>";
  return log.substr(from, to - from);
}

class DecimalAnswers : public SystemTest, public ::testing::WithParamInterface<DecimalCase> {};

TEST_P(DecimalAnswers, GiveTheTrueResult) {
  const DecimalCase& c = GetParam();
  Run(c.script);
  const std::string where = c.where;
  if (where == "lists") {
    EXPECT_EQ(PointLists(ReadFile("terminal.txt")), c.expected);
  } else {
    kit::Terminal* t = controlPanel.FindTerminal("term1");
    ASSERT_NE(t, nullptr);
    std::string rows;
    for (int i = 0; i < t->RowCount(); ++i) {
      std::string row(t->Row(i));
      const size_t first = row.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      rows += row.substr(first, row.find_last_not_of(' ') + 1 - first) + "|";
    }
    // Rows without their outer blanks; the first one is the title.
    EXPECT_EQ(rows.substr(rows.find('|') + 1), c.expected);
  }
}

const std::string kPlaneP1P2P3 = "0.1\n0.2\n0.3\n0.4\n0.1\n0.7\n0.9\n0.6\n0.2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalAnswers,
    ::testing::Values(
        // P2 = 2 P1 and P3 = 3 P1: one line through the origin, no plane.
        DecimalCase{"collinear_multiples",
                    "@start 11\n0.1\n0.2\n0.3\n0.2\n0.4\n0.6\n0.3\n0.6\n0.9\n", "term1",
                    "A=  0.00 B=  0.00 C=  0.00 D=  0.00) ;|Fehler: kollineare Punkte; A=0|"
                    "Fehler: kollineare Punkte; B=0|Fehler: kollineare Punkte; C=0|"},
        // P2 - P1 = (0.3, 0.2, 0.5) and P3 - P1 = (0.9, 0.6, 1.5) = 3 (P2 - P1):
        // collinear, and C is not the only zero.
        DecimalCase{"collinear_off_the_origin",
                    "@start 11\n1.1\n0.3\n-0.7\n1.4\n0.5\n-0.2\n2\n0.9\n0.8\n", "term1",
                    "A=  0.00 B=  0.00 C=  0.00 D=  0.00) ;|Fehler: kollineare Punkte; A=0|"
                    "Fehler: kollineare Punkte; B=0|Fehler: kollineare Punkte; C=0|"},
        // All three z are 0.3: A = B = 0 exactly; C = (0.7 - 2.9)(0.1) +
        // (2.9 - 0.2)(1.1) + (0.2 - 0.7)(-0.4) = -0.22 + 2.97 + 0.2 = 2.95,
        // D = -0.3 C = -0.885.
        DecimalCase{"plane_z_is_constant",
                    "@start 11\n0.1\n0.2\n0.3\n1.1\n0.7\n0.3\n-0.4\n2.9\n0.3\n", "term1",
                    "A=  0.00 B=  0.00 C=  2.95 D= -0.89) ;|A=0: Ebene parallel zur x-Achse|"
                    "B=0: Ebene parallel zur y-Achse|"},
        // No plane, so no intersection either.
        DecimalCase{"collinear_plane_has_no_intersection",
                    "@start 12\n0.1\n0.2\n0.3\n0.2\n0.4\n0.6\n0.3\n0.6\n0.9\n1\n2\n3\n4\n5\n7\n",
                    "term1",
                    "A=  0.00 B=  0.00 C=  0.00 D=  0.00) ;|Fehler: kollineare Punkte; A=0|"
                    "Fehler: kollineare Punkte; B=0|Fehler: kollineare Punkte; C=0|"
                    "Kein Schnittpunkt: P1, P2, P3 bestimmen keine Ebene|"},
        // Normal (P2 - P1) x (P3 - P1) = (0.3, -0.1, 0.4) x (0.8, 0.4, -0.1)
        // = (-0.15, 0.35, 0.2); the line's direction (0.3, -0.1, 0.4) is P2 - P1,
        // so n.d = 0; n.(P4 - P1) = -0.06 + 0.105 + 0.04 = 0.085: parallel.
        DecimalCase{"line_parallel_to_plane",
                    "@start 12\n" + kPlaneP1P2P3 + "0.5\n0.5\n0.5\n0.8\n0.4\n0.9\n", "term1",
                    "A= -0.15 B=  0.35 C=  0.20 D= -0.11) ;|"
                    "Kein Schnittpunkt: Gerade parallel zur Ebene|"},
        // The line through P1 and P2 lies in the plane.
        DecimalCase{"line_in_plane",
                    "@start 12\n" + kPlaneP1P2P3 + "0.1\n0.2\n0.3\n0.4\n0.1\n0.7\n", "term1",
                    "A= -0.15 B=  0.35 C=  0.20 D= -0.11) ;|"
                    "Kein einzelner Schnittpunkt: Gerade liegt in der Ebene|"},
        // P4 = P5 is no line.
        DecimalCase{"one_point_is_no_line", "@start 12\n" + kPlaneP1P2P3 + "1\n1\n1\n1\n1\n1\n",
                    "term1",
                    "A= -0.15 B=  0.35 C=  0.20 D= -0.11) ;|"
                    "Kein Schnittpunkt: P4 = P5 bestimmt keine Gerade|"},
        // The same plane (D = -n.P1 = -0.115) met by the line from the origin
        // towards (1, 1, 1): t = -D / (A + B + C) = 0.115 / 0.4 = 0.2875.
        DecimalCase{"line_meets_plane", "@start 12\n" + kPlaneP1P2P3 + "0\n0\n0\n1\n1\n1\n",
                    "term1",
                    "A= -0.15 B=  0.35 C=  0.20 D= -0.11) ;|"
                    "Schnittpunkt x= 0.29 y= 0.29 z= 0.29 ) ;|"},
        // -3 (x + 3.9)^2 = -3x^2 - 23.4x - 45.63: D = 0, the double zero -3.9.
        DecimalCase{"double_zero_negative_a", "@start 0\n-3\n-23.4\n-45.63\n1\n@click 525 560\n",
                    "term1", "S(-3.90 / -0.00) ; N(-3.90 / 0) ; N(-3.90 / 0)|"},
        // 2.6 (x - 2.7)^2 = 2.6x^2 - 14.04x + 18.954: the double zero 2.7.
        DecimalCase{"double_zero_positive_a", "@start 0\n2.6\n-14.04\n18.954\n1\n@click 525 560\n",
                    "term1", "S( 2.70 /  0.00) ; N( 2.70 / 0) ; N( 2.70 / 0)|"},
        // 10 - 10 exp(-5t) rises strictly and is concave: its one zero is t = 0,
        // no extremum and no inflection, also where the doubles stop changing.
        DecimalCase{"saturation_flat_tail", "@start 9\n10\n10\n5\n1\n", "lists",
                    "\n Nullstellen:  \n i= 0 x=-8.37757e-15 ;  \n Hochpunkte: \n Tiefpunkte:  "
                    "\n Wendepunkte: "},
        // 5*500 / (5 + 495 exp(-5t)) rises strictly towards 500; its only
        // inflection is at t = ln(99)/5 = 0.919, within a step of the grid
        // point 1.
        DecimalCase{"logistic_flat_tail", "@start 10\n5\n500\n0.01\n1\n", "lists",
                    "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte: "
                    "\n i= 0 x=1 y=299.93 ;  "},
        // 5 / (5 - 4 exp(-0.1t)) has a pole at t = -10 ln 1.25 = -2.23 and no
        // zero: it falls from -0.39 to -inf left of the pole (concave) and from
        // +inf to 1 right of it (convex): no extremum, no inflection.
        DecimalCase{"logistic_pole", "@start 10\n5\n1\n0.1\n1\n", "lists",
                    "\n Nullstellen:  \n Hochpunkte: \n Tiefpunkte:  \n Wendepunkte: "},
        // -x^4 on -2 .. 2 step 0.5 meets 0 at a grid point: one zero, one
        // maximum (f'' = 0 there; f' changes from + to -), no inflection
        // (f'' = -12x^2 keeps its sign).
        DecimalCase{"minus_x4_on_the_grid",
                    "@start 1\n4\n0\n0\n0\n0\n-1\n2\n-2\n0.5\n2\n20\n20\n", "lists",
                    "\n Nullstellen:  \n i= 0 x=-0 ;  \n Hochpunkte: \n i= 0 x=0 y=0;  "
                    "\n Tiefpunkte:  \n Wendepunkte:  "},
        // x^3: one zero, a saddle (f' = 3x^2 keeps its sign) and one inflection.
        DecimalCase{"x3_saddle_on_the_grid", "@start 1\n3\n0\n0\n0\n1\n2\n-2\n0.5\n2\n20\n20\n",
                    "lists",
                    "\n Nullstellen:  \n i= 0 x=-0 ;  \n Hochpunkte: \n Tiefpunkte:  "
                    "\n Wendepunkte:  \n i= 0 x=0 y=0 ;  "},
        // Seven red balls among five make no urn.
        DecimalCase{"more_red_than_balls", "@start 7\n0\n5\n7\n2\n1\n", "term1",
                    "FEHLER: mehr rote Kugeln als Kugeln (r > N) ! ABBRUCH|"},
        DecimalCase{"negative_red_balls", "@start 7\n0\n5\n-1\n2\n1\n", "term1",
                    "FEHLER: negative Anzahl (N oder r) ! ABBRUCH|"}),
    [](const ::testing::TestParamInfo<DecimalCase>& info) { return info.param.name; });

}  // namespace
