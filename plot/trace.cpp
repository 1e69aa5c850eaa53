// The curve tracer; the pen rule itself is shared with the start-up figure.
#include "plot/trace.h"

#include "plot/pen.h"
#include "workspace/workspace.h"

void TraceCurve(const PlotScale& s, RealFn f, Color colour, double end) {
  ws.penState = 0;
  for (ws.curX = s.xa; ws.curX <= end;) {
    const double x = ws.curX;
    const double y = f(x);
    PenStep(ws.originX + ws.scaleX * x, ws.originY - ws.scaleY * y, colour);
    // A step that does not move x would repeat the same sample forever.
    const double next = x + s.dx / ws.scaleX;
    if (!(next > x)) break;
    ws.curX = next;
  }
}
