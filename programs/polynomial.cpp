// Program 1: a polynomial with up to 100 coefficients and its two derivatives:
// one pass over the grid for each of f, f' and f'' finds the zeros, extrema
// and inflection points by sign changes; each function is drawn after its pass.
#include <optional>

#include "numerics/evaluators.h"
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

  // A step that holds a point (StepHoldsPoint) holds a zero of the pass's
  // function g, taken where the secant through the step meets the axis (the
  // left value computed afresh). The first grid point ends no step.
  auto crossing = [&](RealFn g, double x, double y) -> std::optional<double> {
    std::optional<double> r;
    if (x != s.xa && StepHoldsPoint(previous, y)) r = SecantZero(x, y, g(x - dx), dx);
    previous = y;
    return r;
  };

  TerminalPrint(controlPanel, "term", "\n  Berechnung der Wertetabelle f(x)\n");
  const double integral = TableIntegral(s, f, [&](double x, double y) {
    if (auto r = crossing(f, x, y)) found.zeros.Add(*r);
  });
  TraceCurve(s, f, MakeColor(0, 0, 0));
  DrawText(600, 370, MakeColor(0, 0, 0), "f (x) = Polynom");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f'(x)\n");
  TableIntegral(s, f1, [&](double x, double y) {
    const auto r = crossing(f1, x, y);
    if (!r) return;
    // f'' = 0 counts as a minimum.
    if (PolyDeriv2(n, *r) >= 0) {
      found.minima.Add(*r, PolyValue(n, *r));
    } else {
      found.maxima.Add(*r, PolyValue(n, *r));
    }
  });
  // The derivatives are drawn half a grid step further than f.
  TraceCurve(s, f1, MakeColor(255, 0, 0), s.xe + 0.5 * dx);
  DrawText(600, 385, MakeColor(255, 0, 0), "f'(x) = erste Ableitung");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f''(x)\n");
  TableIntegral(s, f2, [&](double x, double y) {
    if (auto r = crossing(f2, x, y)) found.inflections.Add(*r, PolyValue(n, *r));
  });
  TraceCurve(s, f2, MakeColor(0, 0, 255), s.xe + 0.5 * dx);
  DrawText(600, 400, MakeColor(0, 0, 255), "f''(x) = zweite Ableitung");

  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);
  PrintReport(found, integral, s);
  SavePlot("grafik.bmp");
}
