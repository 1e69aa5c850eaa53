// SPDX-License-Identifier: GPL-3.0-or-later
// The pen rule shared by the start-up figure and every traced curve.
#include "plot/pen.h"

#include "workspace/workspace.h"

void PenStep(double x, double y, Color colour) {
  PenRule(
      ws.penState, ws.penX, ws.penY, 2 * ws.originY, x, y, [](int px, int py) { MoveTo(px, py); },
      [colour](int px, int py) { LineTo(px, py, colour); });
}
