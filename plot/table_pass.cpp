// One pass over the value table finds every point from values of f alone:
// zeros by a forward sign test and a backward secant, extrema and inflection
// points at grid points from first and second differences.
#include "plot/table_pass.h"

#include <cmath>

#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/frame.h"
#include "plot/points.h"
#include "plot/scale.h"
#include "plot/table.h"
#include "plot/trace.h"
#include "workspace/workspace.h"

namespace {

void PrintReport(const FoundPoints& p, double integral, const PlotScale& s) {
  PrintPointLists(p, "\n Wendepunkte: ");
  TerminalPrint(controlPanel, "term", "\n Integralwert %g im Bereich von x = %g bis %g ",
                integral, s.xa, s.xe);
  TerminalPrint(controlPanel, "term", "\n Nullstellen bitte beachten! ");
}

}  // namespace

void RunTablePass(RealFn f) {
  const PlotScale s = AskPlotScale(f, ScaleQuestion{"\n ?   ", true});
  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);

  TerminalPrint(controlPanel, "term", "\n");
  TerminalPrint(controlPanel, "term", "Folgende Werte wurden eingegeben:\n");
  TerminalPrint(controlPanel, "term", "xa=%g    dx=%g    xe=%g\n\n", s.xa, s.dx, s.xe);
  TerminalPrint(controlPanel, "term", "\n\n");
  TerminalPrint(controlPanel, "term", "Wertetabelle:  \n");
  TerminalPrint(controlPanel, "term", "     x           y  \n");

  FoundPoints found;
  const double dx = s.dx;
  const double integral = TableIntegral(s, f, [&](double x, double y) {
    const double yl = f(x - dx);
    const double yll = f((x - dx) - dx);
    const double yr = f(x + dx);
    // p0: f changes sign towards the next point; p1: the slope changes sign
    // here; p2: the second differences centred at x - dx and x change sign.
    const double p0 = y * yr;
    const double p1 = (yr - y) * (y - yl);
    const double p2 = ((y - yl) - (yl - yll)) * ((yr - y) - (y - yl));
    TerminalPrint(controlPanel, "term", " x=%f ; y=%f  \n ", x, y);
    if (x == s.xa) return;
    // Overflowing or undefined values (a logistic 0/0, say) make every test
    // meaningless: no point is taken from them.
    if (!std::isfinite(y) || !std::isfinite(yl) || !std::isfinite(yll) || !std::isfinite(yr)) {
      return;
    }
    if (!(p0 > 0)) {
      const double r = SecantZero(x, y, yl, dx);
      if (std::isfinite(r)) found.zeros.Add(r);
    }
    if (!(p1 > 0)) {
      if (y - yl > 0) {
        found.maxima.Add(x, y);
      } else {
        found.minima.Add(x, y);
      }
    }
    if (!(p2 > 0)) found.inflections.Add(x, y);
  });

  PrintReport(found, integral, s);
  TraceCurve(s, f, MakeColor(255, 0, 0));
  SavePicture("grafik.bmp");
}
