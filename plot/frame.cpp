// SPDX-License-Identifier: GPL-3.0-or-later
// Frames are pure integer pixel arithmetic, except the oblique axis, whose
// positions are reals truncated toward zero.
//
// An axis whose pixels per unit are below 1 keeps its line but gets no ticks
// or labels: the tick loops divide by the scale.
#include "plot/frame.h"

#include <cstdint>

#include "platform/core/convert.h"
#include "platform/kit.h"

namespace {

// The last i of a loop i = 0 .. x0 / (k * s); computed in 64 bits because
// k * s may not fit an int when the scale is huge.
int LastTick(int x0, int k, int s) {
  return static_cast<int>(static_cast<std::int64_t>(x0) / (static_cast<std::int64_t>(k) * s));
}

void XAxisTicks(int sx, int x0, int y0, Color black) {
  if (sx > 5) {
    SetFont("9x15");
    for (int i = 0, last = LastTick(x0, 1, sx); i <= last; ++i) {
      DrawLine(x0 + i * sx, y0 - 5, x0 + i * sx, y0 + 5, black);
      DrawLine(x0 - i * sx, y0 - 5, x0 - i * sx, y0 + 5, black);
    }
  } else {
    SetFont("6x13");
  }
  if (sx < 1) return;
  for (int i = 0, last = LastTick(x0, 5, sx); i <= last; ++i) {
    const int p = 5 * i * sx;  // at most x0
    if (i > 0) DrawTextF(x0 + p - 3, y0 + 20, black, "%2d", 5 * i);
    DrawLine(x0 + p + 1, y0 - 5, x0 + p + 1, y0 + 5, black);
    if (i > 0) DrawTextF(x0 - p - 12, y0 + 10, black, "%2d", -5 * i);
    DrawLine(x0 - p - 1, y0 - 5, x0 - p - 1, y0 + 5, black);
  }
}

void YAxisTicks(int sy, int x0, int y0, Color black) {
  if (sy > 5) {
    SetFont("9x15");
    for (int i = 0, last = LastTick(y0, 1, sy); i <= last; ++i) {
      DrawLine(x0 - 5, y0 + i * sy, x0 + 5, y0 + i * sy, black);
      DrawLine(x0 - 5, y0 - i * sy, x0 + 5, y0 - i * sy, black);
    }
  } else {
    SetFont("6x13");
  }
  if (sy < 1) return;
  for (int i = 0, last = LastTick(y0, 5, sy); i <= last; ++i) {
    const int q = 5 * i * sy;  // at most y0
    if (i > 0) DrawTextF(x0 - 35, y0 + q - 4, black, "%2d", -5 * i);
    DrawLine(x0 - 5, y0 + q + 1, x0 + 5, y0 + q + 1, black);
    if (i > 0) DrawTextF(x0 - 25, y0 - 5 - q, black, "%2d", 5 * i);
    DrawLine(x0 - 5, y0 - q - 1, x0 + 5, y0 - q - 1, black);
  }
}

// One half of the oblique axis: direction -1 goes up and to the right
// (negative z), +1 down and to the left (positive z). Every fifth tick is
// doubled and labelled.
void ObliqueTicks(int sy, int x0, int y0, int last, int direction, Color black) {
  int k = 0;
  for (int i = 0; i <= last; ++i) {
    const double t = sy * (i * 0.7071);
    const double along = direction < 0 ? x0 + t : x0 - t;
    const int xl = kit::TruncToInt(along - 5);
    const int xr = kit::TruncToInt(along + 5);
    const int yt = kit::TruncToInt(direction < 0 ? y0 - t : y0 + t);
    DrawLine(xl, yt, xr, yt, black);
    if (k == 5) {
      DrawLine(xl, yt + 1, xr, yt + 1, black);
      k = 0;
      DrawTextF(xl + 4, yt - 6, black, " %2d", direction * i);
    }
    k = k + 1;
  }
}

}  // namespace

void DrawPlaneFrame(int sx, int sy, int x0, int y0) {
  const Color black = MakeColor(0, 0, 0);
  DrawLine(0, y0, 2 * x0 - 1, y0, black);
  SetFont("9x15");
  DrawTextF(x0 - 40, 40, black, "y");
  DrawTextF(2 * x0 - 40, y0 + 40, black, "x");
  XAxisTicks(sx, x0, y0, black);
  DrawLine(x0, 0, x0, 2 * y0 - 1, black);
  YAxisTicks(sy, x0, y0, black);
}

void DrawObliqueFrame(int sx, int sy, int x0, int y0) {
  const Color black = MakeColor(0, 0, 0);
  DrawPlaneFrame(sx, sy, x0, y0);
  DrawLine(x0 - y0, 2 * y0, x0 + y0, 0, black);
  SetFont("9x15");
  if (sy < 1) return;
  const int last = kit::TruncToInt(y0 / (sy * 0.7071));
  ObliqueTicks(sy, x0, y0, last, -1, black);
  ObliqueTicks(sy, x0, y0, last, +1, black);
}
