// SPDX-License-Identifier: GPL-3.0-or-later
// The curve tracer; the pen rule itself is shared with the start-up figure.
#include "plot/trace.h"

#include "plot/pen.h"
#include "workspace/workspace.h"

namespace {
// Samples evaluated together before the pen draws them.
constexpr int kBlock = 64;
}  // namespace

void TraceCurve(const PlotScale& s, RealFn f, Color colour, double end) {
  ws.penState = 0;
  double xs[kBlock];
  double ys[kBlock];
  ws.curX = s.xa;
  bool more = ws.curX <= end;
  while (more) {
    // The x of the next samples are known in advance: f is asked for all of
    // them at once, then the pen visits them in order.
    int count = 0;
    while (more && count < kBlock) {
      const double x = ws.curX;
      xs[count++] = x;
      // A step that does not move x would repeat the same sample forever.
      const double next = x + s.dx / ws.scaleX;
      if (!(next > x)) {
        more = false;
      } else {
        ws.curX = next;
        more = ws.curX <= end;
      }
    }
    f.Many(xs, ys, count);
    for (int k = 0; k < count; ++k) {
      PenStep(ws.originX + ws.scaleX * xs[k], ws.originY - ws.scaleY * ys[k], colour);
    }
  }
}
