// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawing area's description says about the drawing, a row per
// kind of program: the curves' course and range in the picture, the listed
// points, and what the programs without curves draw.
#include <sstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/core/spoken.h"
#include "system_fixture.h"

namespace {

// Runs answer scripts through the programs and compares the German text that describes the drawing
// area with the text expected. Most of the coverage is in a table: each row's script is run, the
// first line of the description is dropped and the remaining lines must match the row exactly.
// Separate tests run scripts of their own, two for the spoken wording of the same description and
// one for how it grows with a second run and loses its curves on clearing. Every test runs its
// script first and only then asks for the description, which reflects the picture as it stands at
// that moment.
struct DrawingCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  const char* script;
  // Compared as a whole vector: a missing, extra or reordered line fails the row, as does a
  // changed digit.
  std::vector<std::string> expected;  // lines of the description after the run's summary
};

class DrawingTest : public SystemTest, public ::testing::WithParamInterface<DrawingCase> {};

// The description's lines after the first (the run's title and results).
std::vector<std::string> DrawingPart(const std::string& description) {
  std::vector<std::string> lines;
  std::istringstream in(description);
  std::string line;
  // Reads the summary line and throws it away. Only this one line goes, so in a description of two
  // runs the second summary would stay among the result.
  std::getline(in, line);
  while (std::getline(in, line)) lines.push_back(line);
  // An empty description gives an empty list, and a line break at the very end adds no blank
  // entry.
  return lines;
}

TEST_P(DrawingTest, SaysWhatIsDrawn) {
  Run(GetParam().script);
  EXPECT_EQ(DrawingPart(AreaDescription()), GetParam().expected);
}

// Readers hear the description in the spoken form: points as coordinates,
// numbers as a German voice reads them.
TEST_F(SystemTest, DrawingDescriptionIsHeardInTheSpokenForm) {
  // x^2 - 2x - 3 has its vertex at (1/-4) and zeros at 3 and -1, so the text holds minus signs and
  // "x=" for the spoken form to turn into words.
  Run("@start 0\n1\n-2\n-3\n1\n@click 1 1\n");
  const std::string heard = kit::SpokenPiece(AreaDescription(), 0, {}, kSystem);
  // Searches for a part only, so the wording around it may change; the order, low point before
  // zeros, is still fixed.
  EXPECT_NE(heard.find("Tiefpunkt, x 1, y minus 4, Nullstellen x gleich 3, x gleich minus 1"),
            std::string::npos)
      << heard;
}

// Four throws with p = 0.5 give j = 2 the probability 6/16 = 0.375, heard with a decimal comma.
// The range asked for is 1 to 2, hence "im Bereich" on this bar.
TEST_F(SystemTest, BarsAreHeardWithTheirProbabilities) {
  Run("@start 7\n1\n0.5\n4\n1\n2\n");
  const std::string heard = kit::SpokenPiece(AreaDescription(), 0, {}, kSystem);
  EXPECT_NE(heard.find("Balken j gleich 2 Wahrscheinlichkeit 0,375, im Bereich"), std::string::npos)
      << heard;
}

TEST_F(SystemTest, DrawingDescriptionFollowsThePicture) {
  // Two runs on one area: each run's lines under its own summary; cleared, none.
  Run("@start 2\n1\n0\n1\n0\n1\n@start 2\n2\n0\n1\n0\n1\n");
  const std::string both = AreaDescription();
  EXPECT_EQ(CountOf(both, "Kurve f von"), 2);
  // The pattern needs a line ending in a full stop before the summary. The first summary opens the
  // description and has none, so one match means the second run's text was appended after the
  // first's lines.
  EXPECT_EQ(CountOf(both, ".\nProgramm 2: "), 1);  // the second summary follows the first's lines
  Run("@start 0\n1\n-2\n-3\n1\n@clear\n");
  // The script draws a parabola before it clears, so a description that kept the curve's lines
  // would be caught here.
  EXPECT_EQ(AreaDescription().find("Kurve"), std::string::npos);
}

// Numbers in the rows follow the table of computed points, not exact algebra: the polynomial's
// zero is 1.73021, though the root of 3 is 1.73205. The picture range ends at the last table point
// inside it: the parabola reaches 15.36 at x=5.4, while 16.25 at 5.5 is outside. Lists stop after
// twelve entries and count the rest. In "many_turns", sin(3x) has 28 turning points, so 29 rising
// or falling pieces: twelve are told and 17 remain. "outside" shows that a low point is listed
// even when the curve never enters the picture.
const DrawingCase kCases[] = {
    {"parabola", "@start 0\n1\n-2\n-3\n1\n@click 1 1\n", {"Kurve f von x=-15 bis x=15: fällt bis x=1, steigt bis x=15; im Bild von x=-3.4 bis x=5.4, y von -4 bis 15.36.", "Tiefpunkt (1/-4).", "Nullstellen x=3, x=-1."}},
    {"polynomial", "@start 1\n3\n0\n-3\n0\n1\n1\n", {"Kurve f von x=-15 bis x=15: steigt bis x=-1, fällt bis x=1, steigt bis x=15; im Bild von x=-2.8 bis x=2.8, y von -13.552 bis 13.552.", "Kurve f' von x=-15 bis x=15: fällt bis x=0, steigt bis x=15; im Bild von x=-2.4 bis x=2.4, y von -3 bis 14.28.", "Kurve f'' von x=-15 bis x=15: steigt; im Bild von x=-2.5 bis x=2.5, y von -15 bis 15.", "Hochpunkt (-1/2).", "Tiefpunkt (1/-2).", "Nullstellen x=-1.73021, x=0, x=1.73021.", "Wendepunkt (0/0)."}},
    {"sine", "@start 2\n2\n0\n1.5707963267948966\n1\n2\n0\n0.1\n4\n80\n40\n", {"Kurve f von x=0 bis x=4: steigt bis x=1, fällt bis x=3, steigt bis x=4; im Bild von x=0 bis x=4, y von -1 bis 3.", "Hochpunkt (1/3).", "Tiefpunkt (3/-1).", "Nullstellen x=2.33174, x=3.67357.", "Wendepunkte (0.1/1.31287), (2/1), (4/1)."}},
    {"regression", "@start 3\n5\n2\n1\n1\n1.5\n2\n2.5\n3\n3.5\n4\n3.5\n5\n6\n1\n", {"Kurve f von x=-15 bis x=15: steigt; im Bild von x=-15 bis x=15, y von -14.6 bis 15.4.", "Wertepaare (1/1.5), (2/2.5), (3/3.5), (4/3.5), (5/6)."}},
    {"linear_system", "@start 4\n3\n2\n1\n-1\n8\n-3\n-1\n2\n-11\n-2\n1\n2\n-3\n", {"Lineare Gleichungen mit n Unbekannten, allgemein Gleichung i: a[i,1]*x[1] bis a[i,n]*x[n] = c[i]", "Gleichung 1: 2.00*x1 + 1.00*x2 - 1.00*x3 = 8.00", "Gleichung 2: -3.00*x1 - 1.00*x2 + 2.00*x3 = -11.00", "Gleichung 3: -2.00*x1 + 1.00*x2 + 2.00*x3 = -3.00", "Lösungen: x[1]= 2.000, x[2]= 3.000, x[3]= -1.000"}},
    {"inverse", "@start 5\n3\n2\n0\n1\n1\n1\n0\n0\n1\n1\n", {"Matrix A, Zeile 1: 2.000, 0.000, 1.000", "Matrix A, Zeile 2: 1.000, 1.000, 0.000", "Matrix A, Zeile 3: 0.000, 1.000, 1.000", "umgeformte Matrix A, Zeile 1: 1.0000, 0.0000, 0.0000", "umgeformte Matrix A, Zeile 2: 0.0000, 1.0000, 0.0000", "umgeformte Matrix A, Zeile 3: 0.0000, 0.0000, 1.0000", "inverse Matrix, Zeile 1: 0.3333, 0.3333, -0.3333", "inverse Matrix, Zeile 2: -0.3333, 0.6667, 0.3333", "inverse Matrix, Zeile 3: 0.3333, -0.6667, 0.6667"}},
    {"product", "@start 6\n2\n3\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", {"Matrix A, Zeile 1: 1.000, 2.000, 3.000", "Matrix A, Zeile 2: 4.000, 5.000, 6.000", "Matrix B, Zeile 1: 7.000, 8.000", "Matrix B, Zeile 2: 9.000, 10.000", "Matrix B, Zeile 3: 11.000, 12.000", "Produkt C, Zeile 1: 58.000, 64.000", "Produkt C, Zeile 2: 139.000, 154.000"}},
    {"coin", "@start 7\n1\n0.5\n4\n1\n2\n", {"Balken j=0: Wahrscheinlichkeit 0.0625", "Balken j=1: Wahrscheinlichkeit 0.25, im Bereich", "Balken j=2: Wahrscheinlichkeit 0.375, im Bereich", "Balken j=3: Wahrscheinlichkeit 0.25", "Balken j=4: Wahrscheinlichkeit 0.0625"}},
    {"colours", "@start 7\n2\n10\n3\n2\n1\n1\n1\n2\n4\n1\n1\n1\n1\n0\n0\n", {"Inhalt der Urne: 3 rot, 2 blau, 1 gelb, 1 grün, 1 schwarz, 2 weiß", "gezogen wurden: 1 rot, 1 blau, 1 gelb, 1 grün, 0 schwarz, 0 weiß"}},
    {"many_turns", "@start 2\n1\n0\n3\n0\n1\n", {"Kurve f von x=-15 bis x=15: steigt bis x=-14.1, fällt bis x=-13.1, steigt bis x=-12, fällt bis x=-11, steigt bis x=-9.9, fällt bis x=-8.9, steigt bis x=-7.9, fällt bis x=-6.8, steigt bis x=-5.8, fällt bis x=-4.7, steigt bis x=-3.7, fällt bis x=-2.6 und so weiter, 17 Wechsel mehr bis x=15; im Bild von x=-15 bis x=15, y von -0.999994 bis 0.999994.", "Hochpunkte (-14.1/0.99379), (-12/0.991779), (-9.9/0.989487), (-7.9/0.990486), (-5.8/0.992659), (-3.7/0.994553), (-1.6/0.996165), (0.5/0.997495), (2.6/0.998543), (4.7/0.999309), (6.8/0.999793), (8.9/0.999994) und 2 weitere.", "Tiefpunkte (-13.1/-0.999547), (-11/-0.999912), (-8.9/-0.999994), (-6.8/-0.999793), (-4.7/-0.999309), (-2.6/-0.998543), (-0.5/-0.997495), (1.6/-0.996165), (3.7/-0.994553), (5.8/-0.992659), (7.9/-0.990486), (9.9/-0.989487) und 2 weitere.", "Nullstellen x=-14.6593, x=-13.6065, x=-12.5652, x=-11.5131, x=-10.4711, x=-9.41952, x=-8.37697, x=-7.32591, x=-6.28278, x=-5.23221, x=-4.18856, x=-3.13845 und 17 weitere.", "Wendepunkte (-14.6/0.181289), (-13.6/-0.0406933), (-12.5/0.197799), (-11.5/-0.0574875), (-10.4/0.214253), (-9.4/-0.0742654), (-8.3/0.230646), (-7.3/-0.0910224), (-6.2/0.246974), (-5.2/-0.107754), (-4.1/0.263232), (-3.1/-0.124454) und 17 weitere."}},
    {"outside", "@start 0\n1\n0\n100\n1\n@click 1 1\n", {"Kurve f von x=-15 bis x=15: fällt bis x=0, steigt bis x=15; außerhalb des Bildes.", "Tiefpunkt (0/100)."}},
    {"plane", "@start 11\n2\n0\n0\n0\n3\n0\n0\n0\n6\n", {"Schrägbild mit den Achsen x, y und z", "Ebene 18.00*x + 12.00*y + 6.00*z - 36.00 = 0, Dreieck P1 (2/0/0), P2 (0/3/0), P3 (0/0/6)", "Spurgerade in der x-y-Ebene (rot) von (0/3/0) bis (2/0/0)", "Spurgerade in der x-z-Ebene (grün) von (0/0/6) bis (2/0/0)", "Spurgerade in der y-z-Ebene (blau) von (0/3/0) bis (0/0/6)"}},
    {"intersection", "@start 12\n2\n0\n0\n0\n3\n0\n0\n0\n6\n0\n0\n0\n1\n2\n3\n", {"Schrägbild mit den Achsen x, y und z", "Ebene 18.00*x + 12.00*y + 6.00*z - 36.00 = 0, Dreieck P1 (2/0/0), P2 (0/3/0), P3 (0/0/6)", "Spurgerade in der x-y-Ebene (rot) von (0/3/0) bis (2/0/0)", "Spurgerade in der x-z-Ebene (grün) von (0/0/6) bis (2/0/0)", "Spurgerade in der y-z-Ebene (blau) von (0/3/0) bis (0/0/6)", "Gerade durch P4 (0/0/0) und P5 (1/2/3), Schnittpunkt (0.6/1.2/1.8), blau markiert"}},
};
// A new row in the table becomes a test of its own without further code; the lambda names it after
// the row, so a failure shows which kind of drawing broke.
INSTANTIATE_TEST_SUITE_P(EachKind, DrawingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
