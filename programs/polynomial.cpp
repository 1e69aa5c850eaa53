// SPDX-License-Identifier: GPL-3.0-or-later
// Program 1: a polynomial with up to 100 coefficients and its two derivatives:
// one pass over the grid for each of f, f' and f'' finds the zeros, extrema
// and inflection points by sign changes; each function is drawn after its pass.
#include <optional>

#include "numerics/evaluators.h"
#include "numerics/rounding.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/frame.h"
#include "plot/points.h"
#include "plot/save.h"
#include "plot/scale.h"
#include "plot/table.h"
#include "plot/trace.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

// f, f' or f'' of the polynomial with n coefficients: one x for the walks, or
// many at once for the curves.
struct PolyFunction {
  int n;
  double (*one)(int, double);
  void (*many)(int, const double*, double*, int);
  double operator()(double x) const { return one(n, x); }
  void Many(const double* xs, double* ys, int count) const { many(n, xs, ys, count); }
};

void PrintReport(const FoundPoints& p, double integral, const PlotScale& s) {
  PrintPointLists(p, "\n Wendepunkte:  ");
  TerminalPrint(controlPanel, "term", "\n Integralwert %g im Bereich\n von x = %6.3f bis %6.3f ",
                integral, s.xa, s.xe);
  TerminalPrint(controlPanel, "term", "\n Nullstellen bitte beachten! ");
}

}  // namespace

void PolynomialProgram() {
  TerminalPrint(controlPanel, "term1", "\n\n\nPolynom f(x), f'(x), f''(x)");
  TerminalPrint(controlPanel, "term",
                "\n\nBerechnung des Polynoms \nf(x) = a[0] + a[1]x + a[2]x**2 +....+a[n-1]x**(n-1)\n");
  TerminalPrint(controlPanel, "term", "n < 100 ");
  TerminalPrint(controlPanel, "term2", "\n\n\nWert für n\neingeben ");
  FocusConsole();
  // The answer is the degree: n counts the coefficients a[0] .. a[n-1].
  const int n = kit::TruncToInt(ReadReal("\n\n n: ", 0) + 1.0);
  if (n > kPolySize || n < 2) {
    TerminalPrint(controlPanel, "term1", "\n  FEHLER! 1 < n < 100 ! n= %d", n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    TerminalPrint(controlPanel, "term2", "\n\n\n a[%i]:  ", i);
    ws.polyCoef[i] = ReadReal("a = ", 0);
  }

  const PolyFunction f{n, PolyValue, PolyValues};
  const PolyFunction f1{n, PolyDeriv1, PolyDeriv1Values};
  const PolyFunction f2{n, PolyDeriv2, PolyDeriv2Values};
  const PlotScale s = AskPlotScale(f, ScaleQuestion{"\n\n ?   ", false});
  const double dx = s.dx;
  FoundPoints found;
  double previous = 0.0;  // the pass's value at the previous grid point
  ZeroSteps steps;

  // A step that holds a zero of the pass's function g (ZeroSteps) gives it
  // where the secant through the step meets the axis (the left value
  // computed afresh). The first grid point ends no step.
  auto crossing = [&](RealFn g, double x, double y) -> std::optional<double> {
    std::optional<double> r;
    if (x != s.xa && steps.Take(previous, y)) r = SecantZero(x, y, g(x - dx), dx);
    previous = y;
    return r;
  };
  // The signs of g on both sides of the zero in the step that ends at x, the
  // step's own values unless one of them is exactly 0 at a grid point: then
  // the next grid value beyond it. +1 and -1 for a change of sign from + to -
  // and from - to +; 0 when g keeps its sign (touches the axis).
  auto signChange = [&](RealFn g, double left, double x, double y) {
    const double before = left != 0 ? left : g((x - dx) - dx);
    const double after = y != 0 ? y : g(x + dx);
    if (before > 0 && after < 0) return 1;
    if (before < 0 && after > 0) return -1;
    return 0;
  };

  TerminalPrint(controlPanel, "term", "\n  Berechnung der Wertetabelle f(x)\n");
  const double integral = TableIntegral(s, f, [&](double x, double y) {
    if (auto r = crossing(f, x, y)) found.zeros.Add(*r);
  });
  TraceCurve(s, f, MakeColor(0, 0, 0));
  DrawText(600, 370, MakeColor(0, 0, 0), "f (x) = Polynom");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f'(x)\n");
  previous = 0.0;
  steps = ZeroSteps{};
  TableIntegral(s, f1, [&](double x, double y) {
    const double left = previous;
    const auto r = crossing(f1, x, y);
    if (!r) return;
    // The sign of f'' tells a maximum from a minimum; where f'' is 0 (within
    // the rounding of its terms) the sign change of f' decides, and a
    // stationary point where f' keeps its sign (a saddle) is neither.
    const double curvature = PolyDeriv2(n, *r);
    int turn = curvature >= 0 ? -1 : 1;
    if (ZeroWithinRounding(curvature, PolyDeriv2Size(n, *r))) turn = signChange(f1, left, x, y);
    if (turn < 0) {
      found.minima.Add(*r, PolyValue(n, *r));
    } else if (turn > 0) {
      found.maxima.Add(*r, PolyValue(n, *r));
    }
  });
  // The derivatives are drawn half a grid step further than f.
  TraceCurve(s, f1, MakeColor(255, 0, 0), s.xe + 0.5 * dx);
  DrawText(600, 385, MakeColor(255, 0, 0), "f'(x) = erste Ableitung");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f''(x)\n");
  previous = 0.0;
  steps = ZeroSteps{};
  TableIntegral(s, f2, [&](double x, double y) {
    const double left = previous;
    const auto r = crossing(f2, x, y);
    // An inflection point needs f'' to change its sign, also where it is 0
    // at a grid point.
    if (r && signChange(f2, left, x, y) != 0) found.inflections.Add(*r, PolyValue(n, *r));
  });
  TraceCurve(s, f2, MakeColor(0, 0, 255), s.xe + 0.5 * dx);
  DrawText(600, 400, MakeColor(0, 0, 255), "f''(x) = zweite Ableitung");

  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);
  PrintReport(found, integral, s);
  SavePlot("grafik.bmp");
}
