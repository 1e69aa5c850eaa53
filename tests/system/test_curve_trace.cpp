// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing the screen's curve by keys, as the window and the page do it
// through the cross-hair: what readers hear at each key, where the
// cross-hair stands, and that the jumps land on the points the report
// prints.
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/cross_hair.h"
#include "platform/core/keyboard.h"
#include "platform/core/spoken_form.h"
#include "system_fixture.h"

namespace {

// A key as a row names it: "Right", "S+Right" (with Shift), "PageDown".
struct Press {
  kit::Key key;
  int modifiers;
};
Press PressOf(std::string name) {
  int modifiers = 0;
  if (name.rfind("S+", 0) == 0) {
    modifiers = kit::kShift;
    name.erase(0, 2);
  }
  for (const auto& [n, key] : kit::kKeyNames) {
    if (name == n) return Press{key, modifiers};
  }
  ADD_FAILURE() << "no key " << name;
  return Press{kit::Key::Enter, 0};
}

struct Step {
  const char* key;   // nullptr: what is heard when the area takes the focus
  const char* said;  // what readers hear once the keys rest
};

struct TraceCase {
  const char* name;
  const char* script;
  std::vector<Step> steps;
};

class CurveTraceTest : public SystemTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(CurveTraceTest, KeysAreHeardPointByPoint) {
  Run(GetParam().script);
  kit::CrossHair cross;
  for (const Step& step : GetParam().steps) {
    if (step.key) {
      const Press press = PressOf(step.key);
      cross.Move(press.key, press.modifiers);
    }
    EXPECT_EQ(cross.Said(kSystem), step.said) << (step.key ? step.key : "taken up");
  }
}

// f(x) = x^2 - 2x - 3 on the standard scale: vertex S(1 / -4), zeros -1 and 3.
constexpr const char* kParabola = "@start 0\n1\n-2\n-3\n1\n";

INSTANTIATE_TEST_SUITE_P(
    Trace, CurveTraceTest,
    ::testing::Values(
        TraceCase{"parabola_steps_and_finds_the_vertex_and_zeros",
                  kParabola,
                  {{nullptr, "Kurve f, x 0, y minus 3"},  // the table's point below the middle
                   {"Right", "x 0,1, y minus 3,19"},
                   {"S+Right", "x 1,1, y minus 3,99"},
                   {"PageUp", "x 1, y minus 4, Tiefpunkt"},  // back over the vertex
                   {"PageDown", "x 3, y 0, Nullstelle"},
                   {"PageDown", "kein weiterer Punkt, x 3, y 0, Nullstelle"},
                   {"Left", "x 2,9, y minus 0,39"},  // on from the table beside the zero
                   {"PageUp", "x 1, y minus 4, Tiefpunkt"},
                   {"PageUp", "x minus 1, y 0, Nullstelle"},
                   {"S+Left", "x minus 2, y 5"},
                   {"Up", "x minus 2, y 5"},  // one curve: nothing to switch to
                   {"Home", "x minus 15, y 252, über dem Bild, Anfang"},
                   {"Left", "x minus 15, y 252, über dem Bild, Anfang"},
                   {"End", "x 15, y 192, über dem Bild, Ende"}}},
        TraceCase{"parabola_escape_frees_the_cross_hair_and_takes_it_back",
                  kParabola,
                  {{nullptr, "Kurve f, x 0, y minus 3"},
                   {"PageDown", "x 1, y minus 4, Tiefpunkt"},
                   // The free cross-hair starts where the trace stood and
                   // says what a click there reads out.
                   {"Escape", "freies Fadenkreuz, x 1, y minus 4"},
                   {"Up", "x 1, y minus 3,95"},
                   {"S+Right", "x 1,5, y minus 3,95"},
                   {"Escape", "Kurve f, x 1,5, y minus 3,75"}}},
        TraceCase{"polynomial_switches_between_f_and_its_derivatives",
                  // x^3 - 3x: zeros, maximum at -1, minimum at 1, inflection at 0.
                  "@start 1\n3\n0\n-3\n0\n1\n1\n",
                  {{nullptr, "Kurve f, x 0, y 0, Wendepunkt, Nullstelle"},
                   {"PageDown", "x 1, y minus 2, Tiefpunkt"},
                   {"Down", "Kurve f Strich, x 1, y 0"},
                   {"Down", "Kurve f zwei Strich, x 1, y 6"},
                   {"PageDown", "keine Punkte auf dieser Kurve, x 1, y 6"},
                   {"Down", "Kurve f, x 1, y minus 2, Tiefpunkt"},  // round to f: the table's point there
                   {"Up", "Kurve f zwei Strich, x 1, y 6"},
                   {"Up", "Kurve f Strich, x 1, y 0"},
                   {"End", "x 15, y 672, über dem Bild, Ende"}}},
        TraceCase{"fit_stops_at_its_data_points_beside_the_curve",
                  // Five pairs (1 / 1.5) ... (5 / 6), the line y = 0.4 + x fitted.
                  "@start 3\n5\n2\n1\n1\n1.5\n2\n2.5\n3\n3.5\n4\n3.5\n5\n6\n1\n",
                  {{nullptr, "Kurve f, x 0, y 0,4"},
                   {"PageDown", "x 1, y 1,5, Wertepaar"},
                   {"Left", "x 0,9, y 1,3"},
                   {"PageDown", "x 1, y 1,5, Wertepaar"},
                   {"End", "x 15, y 15,4, Ende"},
                   {"PageUp", "x 5, y 6, Wertepaar"}}},
        TraceCase{"logistic_has_its_inflection",
                  "@start 10\n1\n10\n0.1\n1\n",
                  {{nullptr, "Kurve f, x 0, y 1"},
                   {"PageDown", "x 2,2, y 5,00694, Wendepunkt"},
                   {"PageDown", "kein weiterer Punkt, x 2,2, y 5,00694, Wendepunkt"},
                   {"S+Right", "x 3,2, y 7,316039"},  // ten points of the table on
                   {"PageUp", "x 2,2, y 5,00694, Wendepunkt"},
                   {"PageUp", "kein weiterer Punkt, x 2,2, y 5,00694, Wendepunkt"},
                   {"Home", "x minus 15, y 0, Anfang"}}},
        TraceCase{"logistic_without_listed_points_says_so",
                  "@start 10\n5\n1\n0.1\n1\n",
                  {{nullptr, "Kurve f, x 0, y 5"},
                   {"PageDown", "keine Punkte auf dieser Kurve, x 0, y 5"},
                   {"S+Left", "x minus 1, y 8,630863"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every listed point, from the curve's start by PageDown, is heard as the
// report prints it, in the order of x; the cross-hair stands on its pixel.
TEST_F(SystemTest, JumpsLandOnThePrintedPoints) {
  Run("@start 1\n3\n0\n-3\n0\n1\n1\n");
  // "Nullstellen: i= 0 x=-1.73021 ; i= 1 x=1.29959e-16 ; i= 2 x=1.73021 ;
  // Hochpunkte: i= 0 x=-1 y=2; ..."
  const std::string all = AllText("term");
  const std::string report = all.substr(all.find("Nullstellen:"));
  std::vector<std::string> printed;
  for (std::size_t at = report.find("x="); at != std::string::npos; at = report.find("x=", at + 1)) {
    const std::size_t end = report.find_first_of(" ;", at + 2);
    printed.push_back(report.substr(at + 2, end - at - 2));
  }
  // Zeros -1.73, 1.3e-16 and 1.73, the maximum, the minimum, the
  // inflection 1.9e-17 (at one place with the zero: one stop, heard at the
  // first of the two in the order of x).
  ASSERT_EQ(printed.size(), 6u) << report;
  kit::CrossHair cross;
  cross.Move(kit::Key::Home, 0);
  cross.Said(kSystem);  // the curve taken up at its start
  std::vector<std::string> heard;
  for (int i = 0; i < 5; ++i) {
    cross.Move(kit::Key::PageDown, 0);
    heard.push_back(cross.Said(kSystem));
  }
  const auto spokenX = [](const std::string& x) { return "x " + kit::SpokenRow(x, kSystem) + ","; };
  EXPECT_EQ(heard[0].find(spokenX(printed[0])), 0u) << heard[0];  // -1.73021
  EXPECT_EQ(heard[1].find(spokenX(printed[3])), 0u) << heard[1];  // the maximum at -1
  EXPECT_EQ(heard[2].find(spokenX(printed[5])), 0u) << heard[2];  // 0: inflection and zero
  EXPECT_NE(heard[2].find("Wendepunkt, Nullstelle"), std::string::npos) << heard[2];
  EXPECT_EQ(heard[3].find(spokenX(printed[4])), 0u) << heard[3];  // the minimum at 1
  EXPECT_EQ(heard[4].find(spokenX(printed[2])), 0u) << heard[4];  // 1.73021
  // The minimum (1 / -2) at 20 pixels a unit from (475, 310), within the
  // pixel the truncation of its computed place may take.
  cross.Move(kit::Key::PageUp, 0);
  ASSERT_TRUE(cross.At());
  EXPECT_NEAR(cross.At()->x, 495, 1);
  EXPECT_NEAR(cross.At()->y, 350, 1);
}

// The cross-hair shows the traced point clamped to the picture; a picture
// without a curve leaves the arrows to the free cross-hair.
TEST_F(SystemTest, TracedPointIsClampedAndFreeWithoutACurve) {
  Run(kParabola);
  kit::CrossHair cross;
  ASSERT_TRUE(cross.Tracing());
  cross.Move(kit::Key::Home, 0);  // (-15 / 252): column 175, far above the picture
  EXPECT_EQ(cross.At()->x, 175);
  EXPECT_EQ(cross.At()->y, 0);
  Run("@start 0\n1\n-2\n-3\n1\n@clear\n");
  EXPECT_FALSE(cross.Tracing());
  cross.Move(kit::Key::Right, 0);
  EXPECT_EQ(cross.At()->x, 176);
}

}  // namespace
