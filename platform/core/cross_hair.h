// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area's keyboard cross-hair, one for the window and the page:
// where it stands on the screen's picture, how the arrows move it, the click
// it posts and what readers hear of it.
#pragma once

#include <optional>
#include <string>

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
  // Its pixel in the screen's picture (ScreenPicture): the picture's middle
  // until moved, and again whenever the picture no longer holds it; none
  // before the screen shows a picture.
  std::optional<Point> At();
  // An arrow moves it by a pixel, with Shift by kCrossHairFastStep, within
  // the picture; other keys leave it.
  void Move(Key arrow, int modifiers);
  // Posts the window's click at its pixel, as the mouse there does; false
  // without a picture or when the event queue is full.
  bool Click();
  // What a click there would read out, as readers hear it ("" without a
  // picture).
  std::string Said(const SystemDescription& system);

 private:
  int x_ = -1, y_ = -1;
};

}  // namespace kit
