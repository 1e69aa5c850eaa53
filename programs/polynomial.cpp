// SPDX-License-Identifier: GPL-3.0-or-later
// Program 1: a polynomial with up to 100 coefficients and its two derivatives:
// one pass over the grid for each of f, f' and f'' finds the zeros, extrema
// and inflection points by sign changes; each function is drawn after its pass.
#include <cmath>
#include <optional>

#include "numerics/evaluators.h"
#include "numerics/rounding.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/content.h"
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

// The changes of sign of a derivative g along the grid, from the signs of its
// values; a value within the rounding of its terms (size: the sum of their
// magnitudes) has none. Two neighbouring values of opposite sign give the
// point where the secant through them meets the axis (the left value
// computed afresh). Values without sign between two signs give one point,
// in the middle of their run, where the signs differ, and none where they
// are the same (g only touches 0); a run at either end of the grid takes
// the sign beyond it from up to kLookBeyond grid points further out.
class SignChanges {
 public:
  SignChanges(const PolyFunction& g, double (*size)(int, double), int n, const PlotScale& s)
      : g_(g), size_(size), n_(n), dx_(s.dx) {}

  // found(x, turn) with turn +1 for a change from + to -, -1 for - to +.
  template <typename Found>
  void Step(double x, double y, Found&& found) {
    if (std::isnan(y)) {  // undefined: no change of sign spans it
      sign_ = 0;
      inRun_ = false;
      started_ = true;
      return;
    }
    const int now = Sign(x, y);
    if (now == 0) {
      if (!inRun_) runFirst_ = x;
      inRun_ = true;
      runLast_ = x;
      return;
    }
    int before = sign_;
    if (inRun_ && !started_) before = Beyond(runFirst_, -1);
    if (before != 0 && before != now) {
      if (inRun_) {
        found(runFirst_ * 0.5 + runLast_ * 0.5, before);
      } else {
        found(SecantZero(x, y, g_(x - dx_), dx_), before);
      }
    }
    sign_ = now;
    inRun_ = false;
    started_ = true;
  }
  // After the last grid point: a run that ends the grid.
  template <typename Found>
  void Finish(Found&& found) {
    if (!inRun_ || sign_ == 0) return;
    const int after = Beyond(runLast_, 1);
    if (after != 0 && after != sign_) found(runFirst_ * 0.5 + runLast_ * 0.5, sign_);
  }

 private:
  static constexpr int kLookBeyond = 3;
  int Sign(double x, double y) const {
    if (ZeroWithinRounding(y, size_(n_, x))) return 0;
    return y > 0 ? 1 : -1;
  }
  // The first sign of g beyond x in direction `step` (-1 or +1), 0 if none
  // within kLookBeyond grid points or an undefined value comes first.
  int Beyond(double x, int step) const {
    for (int k = 0; k < kLookBeyond; ++k) {
      x = step > 0 ? x + dx_ : x - dx_;
      const double y = g_(x);
      if (std::isnan(y)) return 0;
      if (const int s = Sign(x, y)) return s;
    }
    return 0;
  }

  const PolyFunction& g_;
  double (*size_)(int, double);
  int n_;
  double dx_;
  int sign_ = 0;          // the last sign seen, 0 before any
  bool started_ = false;  // a grid point with a sign, or an undefined one, was seen
  bool inRun_ = false;    // values without sign follow the last sign
  double runFirst_ = 0, runLast_ = 0;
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
  TerminalPrint(controlPanel, "term", "\n  Berechnung der Wertetabelle f(x)\n");
  const double integral = TableIntegral(s, f, [&](double x, double y) {
    if (auto r = crossing(f, x, y)) found.zeros.Add(*r);
  });
  TraceCurve(s, f, MakeColor(0, 0, 0));
  RecordPlottedCurve(s, f, "f", s.xe);
  DrawText(600, 370, MakeColor(0, 0, 0), "f (x) = Polynom");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f'(x)\n");
  // The sign change of f' tells a maximum (+ to -) from a minimum (- to +);
  // where f' only touches 0 (a saddle) there is neither. The sign of f'' at
  // the secant's estimate would mislead on a coarse grid, where the estimate
  // lies far from the point.
  SignChanges stationary(f1, PolyDeriv1Size, n, s);
  auto addExtremum = [&](double r, int turn) {
    if (turn > 0) {
      found.maxima.Add(r, PolyValue(n, r));
    } else {
      found.minima.Add(r, PolyValue(n, r));
    }
  };
  TableIntegral(s, f1, [&](double x, double y) { stationary.Step(x, y, addExtremum); });
  stationary.Finish(addExtremum);
  // The derivatives are drawn half a grid step further than f.
  TraceCurve(s, f1, MakeColor(255, 0, 0), s.xe + 0.5 * dx);
  RecordPlottedCurve(s, f1, "f'", s.xe);
  DrawText(600, 385, MakeColor(255, 0, 0), "f'(x) = erste Ableitung");

  TerminalPrint(controlPanel, "term", "\n \n Berechnung der Wertetabelle f''(x)\n");
  // An inflection point needs f'' to change its sign.
  SignChanges curvature(f2, PolyDeriv2Size, n, s);
  auto addInflection = [&](double r, int) { found.inflections.Add(r, PolyValue(n, r)); };
  TableIntegral(s, f2, [&](double x, double y) { curvature.Step(x, y, addInflection); });
  curvature.Finish(addInflection);
  TraceCurve(s, f2, MakeColor(0, 0, 255), s.xe + 0.5 * dx);
  RecordPlottedCurve(s, f2, "f''", s.xe);
  DrawText(600, 400, MakeColor(0, 0, 255), "f''(x) = zweite Ableitung");

  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);
  PrintReport(found, integral, s);
  RecordFoundPoints(found);
  SavePlot("grafik.bmp");
}
