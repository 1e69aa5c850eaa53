// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area's keyboard cross-hair, one for the window and the page:
// where it stands on the screen's picture, how the keys move it, the click
// it posts and what readers hear of it. Over a picture that holds a curve it
// traces the curve (CurveTrace); Escape frees it and takes it back.
#pragma once

#include <optional>
#include <string>

#include "platform/core/curve_trace.h"
#include "platform/core/keys.h"

namespace kit {

struct SystemDescription;

constexpr int kCrossHairFastStep = 10;  // pixels an arrow moves it with Shift
constexpr int kCrossHairArm = 12;       // pixels from its middle to an arm's end, as drawn
constexpr int kCrossHairGap = 1;        // pixels left free around its middle
constexpr int kCrossHairRestMs = 300;   // keys resting this long: where it stands is said

class CrossHair {
 public:
  struct Point {
    int x, y;
  };
  // Its pixel in the screen's picture (ScreenPicture): while it traces, the
  // traced point's (clamped to the picture); else the picture's middle
  // until moved, and again whenever the picture no longer holds it; none
  // before the screen shows a picture.
  std::optional<Point> At();
  // True while it traces the screen's curve: whenever the picture holds one,
  // unless Escape freed it from this drawing. A new drawing is traced again.
  bool Tracing();
  // While it traces, the keys of CurveTrace::Key trace; else an arrow moves
  // it by a pixel, with Shift by kCrossHairFastStep, within the picture.
  // Escape switches between the two over a curve (taken up again at the
  // point nearest its column). Other keys leave it.
  void Move(Key key, int modifiers);
  // Posts the window's click at its pixel, as the mouse there does; false
  // without a picture or when the event queue is full.
  bool Click();
  // What readers hear of it ("" without a picture): while it traces, the
  // traced point (CurveTrace::Said); else what a click there would read out.
  std::string Said(const SystemDescription& system);

 private:
  int x_ = -1, y_ = -1;
  CurveTrace trace_;
  bool free_ = false;   // Escape freed it from the drawing traced
  bool freed_ = false;  // ... since the last Said, which tells so
};

}  // namespace kit
