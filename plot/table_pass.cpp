// One pass over the value table finds every point from values of f alone:
// zeros by a forward sign test and a backward secant, extrema and inflection
// points at grid points from first and second differences.
#include "plot/table_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/frame.h"
#include "plot/points.h"
#include "plot/save.h"
#include "plot/scale.h"
#include "plot/table.h"
#include "plot/trace.h"
#include "workspace/workspace.h"

namespace {

// The distance from m >= 0 to the next larger double.
double Ulp(double m) { return std::nextafter(m, HUGE_VAL) - m; }

// Whether the second difference d = (v2 - v1) - (v1 - v0) of the values
// v0, v1, v2 of f at the arguments x0, x1, x2 (a step dx apart) lies within
// their rounding noise, as every second difference of a straight line does.
// Each value is off by about an ulp of its size from evaluating f, and by the
// slope times half an ulp of its argument, which x - dx and x + dx round; the
// three values enter d with the weights 1, 2, 1 and two differences round
// again. For a line a*x + b the worst case stays below 8 units of
// ulp(largest value) + slope * ulp(largest argument); a unit is taken from
// the magnitude of the arguments as well because near a zero of the line the
// noise of a*x and b far exceeds an ulp of the small values.
bool IsRoundingNoise(double d, double v0, double v1, double v2, double x0, double x1, double x2,
                     double dx) {
  const double value = std::max({std::fabs(v0), std::fabs(v1), std::fabs(v2)});
  const double argument = std::max({std::fabs(x0), std::fabs(x1), std::fabs(x2)});
  const double slope = std::max(std::fabs(v1 - v0), std::fabs(v2 - v1)) / dx;
  return std::fabs(d) <= 8 * (Ulp(value) + slope * Ulp(argument));
}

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
    const double xl = x - dx;
    const double xll = xl - dx;
    const double xr = x + dx;
    const double yl = f(xl);
    const double yll = f(xll);
    const double yr = f(xr);
    TerminalPrint(controlPanel, "term", " x=%f ; y=%f  \n ", x, y);
    if (x == s.xa) return;
    // Overflowing or undefined values (a logistic 0/0, say) make every test
    // meaningless: no point is taken from them.
    if (!std::isfinite(y) || !std::isfinite(yl) || !std::isfinite(yll) || !std::isfinite(yr)) {
      return;
    }
    // Zero: f changes sign towards the next point.
    if (StepHoldsPoint(y, yr)) {
      const double r = SecantZero(x, y, yl, dx);
      if (std::isfinite(r)) found.zeros.Add(r);
    }
    // Extremum: the slope changes sign here.
    if (StepHoldsPoint(yr - y, y - yl)) {
      if (y - yl > 0) {
        found.maxima.Add(x, y);
      } else {
        found.minima.Add(x, y);
      }
    }
    // Inflection: the second differences centred at x - dx and x change sign.
    // One within rounding noise still lends its sign, so that a true
    // inflection next to a grid point is listed once; two of them show no
    // curvature at all, and the step holds no point.
    const double d1 = (y - yl) - (yl - yll);
    const double d2 = (yr - y) - (y - yl);
    const bool flat = IsRoundingNoise(d1, yll, yl, y, xll, xl, x, dx) &&
                      IsRoundingNoise(d2, yl, y, yr, xl, x, xr, dx);
    if (!(d1 * d2 > 0) && !flat) found.inflections.Add(x, y);
  });

  PrintReport(found, integral, s);
  TraceCurve(s, f, MakeColor(255, 0, 0));
  SavePlot("grafik.bmp");
}
