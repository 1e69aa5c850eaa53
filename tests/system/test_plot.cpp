// SPDX-License-Identifier: GPL-3.0-or-later
// The axis frames and the curve tracer, drawn into a real graphic area.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/font.h"
#include "platform/core/frontend.h"
#include "plot/frame.h"
#include "plot/trace.h"
#include "system_fixture.h"

namespace {

// No waits happen while drawing; any that did would end the run.
class EndingFrontEnd : public kit::FrontEnd {
 public:
  void Wait(int) override { kit::EndRun(); }
};

class PlotTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    kit::SetFrontEnd(&frontEnd_);
    OpenPanel();
    OpenGraphicArea("%s", kGraphicAreaConfig);
    ws.originX = 475;
    ws.originY = 310;
  }
  std::uint32_t At(int x, int y) { return Area().Pixel(x, y); }

  bool TextAt(int x, int y, const char* font, const char* text) {
    return ShowsText(Area(), x, y, font, text);
  }

  struct Label {
    int x, y;
    std::string text;
  };
  // True when the rectangle [x1, x2] x [y1, y2] of the area shows exactly
  // these labels in `font` and nothing else.
  bool RegionShows(const char* font, const std::vector<Label>& labels, int x1, int y1, int x2,
                   int y2) {
    kit::Picture alone(950, 620, 0xFFFFFF);
    for (const Label& l : labels) alone.DrawText(l.x, l.y, 0, *kit::FindFont(font), l.text);
    for (int py = y1; py <= y2; ++py) {
      for (int px = x1; px <= x2; ++px) {
        if (alone.Pixel(px, py) != At(px, py)) return false;
      }
    }
    return true;
  }

  EndingFrontEnd frontEnd_;
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST_F(PlotTest, PlaneFrameAtStartScale) {
  DrawPlaneFrame(20, 20, 475, 310);
  // Axis names, and the labels 5 and -5 on both axes ("%2d": " 5", "-5").
  EXPECT_TRUE(TextAt(435, 40, "9x15", "y"));
  EXPECT_TRUE(TextAt(910, 350, "9x15", "x"));
  EXPECT_TRUE(TextAt(572, 330, "9x15", " 5"));
  EXPECT_TRUE(TextAt(363, 320, "9x15", "-5"));
  EXPECT_TRUE(TextAt(450, 205, "9x15", " 5"));
  EXPECT_TRUE(TextAt(440, 406, "9x15", "-5"));
  // The outermost labels: x from -20 to 20, y from -15 to 15.
  EXPECT_TRUE(TextAt(872, 330, "9x15", "20"));
  EXPECT_TRUE(TextAt(63, 320, "9x15", "-20"));
  EXPECT_TRUE(TextAt(450, 5, "9x15", "15"));
  EXPECT_TRUE(TextAt(440, 606, "9x15", "-15"));
  // Unit ticks every 20 pixels, the fifth ones two pixels wide.
  EXPECT_EQ(At(495, 305), kBlack);
  EXPECT_EQ(At(495, 304), kWhite);
  EXPECT_EQ(At(496, 305), kWhite);
  EXPECT_EQ(At(575, 305), kBlack);
  EXPECT_EQ(At(576, 305), kBlack);
  EXPECT_EQ(At(470, 290), kBlack);
  EXPECT_EQ(At(470, 291), kWhite);
  // Axis lines over the whole area.
  EXPECT_EQ(At(0, 310), kBlack);
  EXPECT_EQ(At(949, 310), kBlack);
  EXPECT_EQ(At(475, 0), kBlack);
  EXPECT_EQ(At(475, 619), kBlack);
}

TEST_F(PlotTest, SmallScalesDropUnitTicksAndUseSmallFont) {
  DrawPlaneFrame(5, 2, 475, 310);
  // x: no unit tick at 5 pixels, the fifth-unit ticks every 25 pixels.
  EXPECT_EQ(At(480, 305), kWhite);
  EXPECT_EQ(At(501, 305), kBlack);
  EXPECT_EQ(At(449, 305), kBlack);
  EXPECT_TRUE(TextAt(497, 330, "6x13", " 5"));
  // y: labels every 10 pixels up to 155; no unit ticks.
  EXPECT_EQ(At(470, 312), kWhite);
  EXPECT_EQ(At(470, 321), kBlack);
  // The labels overlap each other (13-pixel cells every 10 pixels), so the
  // columns are compared as a whole: 5 ... 155 above the origin, -5 ... -155
  // below it (the rows under the x axis labels).
  std::vector<Label> above, below;
  char text[8];
  for (int i = 1; i <= 31; ++i) {
    std::snprintf(text, sizeof text, "%2d", 5 * i);
    above.push_back({450, 305 - 10 * i, text});
    std::snprintf(text, sizeof text, "%2d", -5 * i);
    below.push_back({440, 306 + 10 * i, text});
  }
  EXPECT_TRUE(RegionShows("6x13", above, 450, 0, 467, 307));
  EXPECT_TRUE(RegionShows("6x13", below, 440, 333, 463, 619));
}

TEST_F(PlotTest, ObliqueFrameLabelsEveryFifthTick) {
  DrawObliqueFrame(20, 20, 475, 310);
  EXPECT_TRUE(TextAt(572, 330, "9x15", " 5"));  // the plane frame is there
  EXPECT_EQ(At(475 - 310 + 1, 619), kBlack);    // the 45-degree axis
  EXPECT_EQ(At(475 + 309, 1), kBlack);
  // i = 5: t = 20 * (5 * 0.7071) = 70.71; the tick from 540 to 550 at row
  // 239, doubled below, labelled " -5" and, on the other side, "  5".
  EXPECT_EQ(At(540, 239), kBlack);
  EXPECT_EQ(At(550, 240), kBlack);
  EXPECT_TRUE(TextAt(544, 233, "9x15", " -5"));
  EXPECT_TRUE(TextAt(403, 374, "9x15", "  5"));
  EXPECT_TRUE(TextAt(756, 21, "9x15", " -20"));
  EXPECT_TRUE(TextAt(191, 586, "9x15", " 20"));
  // N = 21: the last ticks, at t = 296.98.
  EXPECT_EQ(At(766, 13), kBlack);
  EXPECT_EQ(At(173, 606), kBlack);
}

struct OddScaleCase {
  const char* name;
  int sx, sy;
};

class OddScale : public PlotTest, public ::testing::WithParamInterface<OddScaleCase> {};

// Scales below 1 keep the axis lines and lose that axis's ticks; huge scales
// draw only the ticks at the origin. Nothing divides by zero or overflows
// (the sanitizer build checks).
TEST_P(OddScale, DrawsAxesWithoutFailing) {
  DrawObliqueFrame(GetParam().sx, GetParam().sy, 475, 310);
  EXPECT_EQ(At(0, 310), kBlack);
  EXPECT_EQ(At(475, 619), kBlack);
  if (GetParam().sx < 1) {
    EXPECT_EQ(At(476, 305), kWhite);
  }
  if (GetParam().sy < 1) {
    EXPECT_EQ(At(470, 309), kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, OddScale,
    ::testing::Values(OddScaleCase{"zero", 0, 0}, OddScaleCase{"negative", -4, -20},
                      OddScaleCase{"x_zero_only", 0, 20},
                      OddScaleCase{"huge", INT_MAX, INT_MAX},
                      OddScaleCase{"most_negative", INT_MIN, INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, NonFiniteValuesLiftThePen) {
  ws.scaleX = ws.scaleY = 20.0;
  const std::uint32_t red = 0xFF0000;
  TraceCurve(
      PlotScale{},
      [](double x) { return x < 0 ? std::numeric_limits<double>::quiet_NaN() : 1e300; }, red);
  for (std::uint32_t p : Area().Pixels()) ASSERT_NE(p, red);
}

// 20 - x^2 at 20 pixels per unit lies in the area (rows 0 to 619, that is
// 0 <= 20 x^2 - 90 < 620) for sqrt(4.5) <= |x| < sqrt(35.5): two strokes,
// drawn from samples every 0.005 whose pixels are the truncated formula.
TEST_F(PlotTest, TraceDrawsTheFormulasPixelsInTwoStrokes) {
  ws.scaleX = ws.scaleY = 20.0;
  const std::uint32_t red = 0xFF0000;
  TraceCurve(PlotScale{}, [](double x) { return 20 - x * x; }, red);
  auto row = [](double x) { return 310 - 20 * (20 - x * x); };

  // Samples whose pixel lies well inside its cell, so that the rounding of
  // the sample's x cannot move it.
  for (double x : {-5.475, -4.025, -3.025, -2.175, 2.175, 3.025, 4.025, 5.475}) {
    const double px = 475 + 20 * x;
    const double py = row(x);
    ASSERT_GT(std::fabs(px - std::round(px)), 1e-6) << x;
    ASSERT_GT(std::fabs(py - std::round(py)), 1e-6) << x;
    EXPECT_EQ(At(static_cast<int>(px), static_cast<int>(py)), red) << x;
  }

  // The columns each stroke covers, from its outer end (the last sample above
  // row 620) to its inner end (the last one at row 0 or below it).
  const int leftOuter = static_cast<int>(475 - 20 * std::sqrt(35.5));
  const int leftInner = static_cast<int>(475 - 20 * std::sqrt(4.5));
  const int rightInner = static_cast<int>(475 + 20 * std::sqrt(4.5));
  const int rightOuter = static_cast<int>(475 + 20 * std::sqrt(35.5));
  ASSERT_EQ(leftOuter, 355);
  ASSERT_EQ(leftInner, 432);
  ASSERT_EQ(rightInner, 517);
  ASSERT_EQ(rightOuter, 594);
  EXPECT_EQ(At(leftInner, 0), red);
  EXPECT_EQ(At(rightInner, 0), red);
  for (int px = 0; px < 950; ++px) {
    const bool inStroke =
        (px >= leftOuter && px <= leftInner) || (px >= rightInner && px <= rightOuter);
    // A column holds the samples of its x range and the lines that join them
    // to their neighbours, one sample (0.005) beyond on either side: their
    // rows lie between the values there (the curve is monotonic on each side).
    const double x0 = (px - 475) / 20.0 - 0.005;
    const double x1 = (px + 1 - 475) / 20.0 + 0.005;
    const double low = std::floor(std::min(row(x0), row(x1)) - 1e-6);
    const double high = std::floor(std::max(row(x0), row(x1)) + 1e-6);
    int reds = 0;
    for (int py = 0; py < 620; ++py) {
      if (At(px, py) != red) continue;
      ++reds;
      EXPECT_TRUE(inStroke && py >= low && py <= high) << px << "," << py;
    }
    if (inStroke) {
      EXPECT_GT(reds, 0) << "column " << px;
    }
  }
  EXPECT_EQ(ws.penState, 0);  // the last sample lies below the area
}

// The tracer asks a function that gives many values at once for all its
// samples and draws what one by one gives. From -15 every 0.005 while x <= 15
// there are 6000: the sum of 6000 steps overshoots 15 by 2e-12.
TEST_F(PlotTest, BatchedFunctionDrawsTheSameCurve) {
  ws.scaleX = ws.scaleY = 20.0;
  const std::uint32_t red = 0xFF0000;
  TraceCurve(PlotScale{}, [](double x) { return 20 - x * x; }, red);
  const auto oneByOne = Area().Pixels();

  OpenGraphicArea("%s", kGraphicAreaConfig);
  struct Batched {
    int samples = 0;
    double operator()(double) const { return 0.0; }  // not used by the tracer
    void Many(const double* xs, double* ys, int count) {
      for (int k = 0; k < count; ++k) ys[k] = 20 - xs[k] * xs[k];
      samples += count;
    }
  } batched;
  TraceCurve(PlotScale{}, batched, red);
  EXPECT_EQ(Area().Pixels(), oneByOne);
  EXPECT_EQ(batched.samples, 6000);
}

}  // namespace
