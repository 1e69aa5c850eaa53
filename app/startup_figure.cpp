// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up figure: every point's sine and cosine in turn, every point
// through the pen.
#include "app/startup_figure.h"

#include <cstdlib>

#include "numerics/elementary.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/pen.h"
#include "workspace/workspace.h"

void DrawStartupFigure() {
  const double a = (rand() % 150) + 10;
  const double b = (rand() % 150) + 10;
  const double t = (rand() % 10) + 1;
  ws.curX = 0.0;
  ws.penState = 0;
  ws.scaleX = ws.scaleY = 20.0;
  while (ws.curX <= t) {
    const double r = 10 - ws.curX;
    const double x = ws.originX - num::Sin(a * ws.curX) * (r * ws.scaleX);
    const double y = ws.originY - num::Cos(b * ws.curX) * (r * ws.scaleY);
    const int k = kit::TruncToInt(25 * ws.curX);  // 0 to 250: blue to red
    PenStep(x, y, MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k)));
    ws.curX = ws.curX + 0.001 / ws.scaleX;
  }
}
