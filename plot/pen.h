// SPDX-License-Identifier: GPL-3.0-or-later
// The pen rule of curve tracing: strokes break where a curve leaves the
// graphic area at the top or bottom.
#pragma once

#include "platform/core/convert.h"
#include "platform/kit.h"

// The pen rule on a pen of its own: moves it to the pixel (x, y), given as
// reals before truncation, and draws according to `state`: a point above or
// below an area of `height` rows (or one whose pixel lies outside the 32-bit
// range) lifts the pen (state 0); a lifted pen starts a stroke with
// moveTo(px, py) (state 1, then 2); a drawing pen continues with
// lineTo(px, py). penX and penY keep the last pixel.
template <typename MoveTo, typename LineTo>
void PenRule(int& state, int& penX, int& penY, int height, double x, double y, MoveTo moveTo,
             LineTo lineTo) {
  if (!kit::FitsInt(x) || !kit::FitsInt(y)) {
    state = 0;
    return;
  }
  penX = kit::TruncToInt(x);
  penY = kit::TruncToInt(y);
  if (penY >= height || penY < 0) {
    state = 0;
    return;
  }
  if (state == 0) state = 1;
  if (state == 1) {
    moveTo(penX, penY);
    state = 2;
  } else {
    lineTo(penX, penY);
  }
}

// The pen rule on ws's pen (penState, penX, penY) in the current area, whose
// height is 2 * ws.originY.
void PenStep(double x, double y, Color colour);
