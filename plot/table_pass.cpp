// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over the value table finds every point from values of f alone:
// zeros by a forward sign test and a secant within the step, extrema and
// inflection points at grid points where the signs of the first and second
// differences turn; differences within rounding noise carry no sign. A change
// of sign across a pole is no zero, and no integral spans a pole.
#include "plot/table_pass.h"

#include <algorithm>
#include <cmath>

#include "numerics/rounding.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/content.h"
#include "plot/frame.h"
#include "plot/points.h"
#include "plot/save.h"
#include "plot/scale.h"
#include "plot/steps.h"
#include "plot/table.h"
#include "plot/trace.h"
#include "workspace/workspace.h"

namespace {

// How many differences beyond the table the pass looks at, where the table
// begins or ends in a run of noise: a turn at the table's first or last point
// (an inflection point on the edge) shows only there.
constexpr int kLookBeyond = 3;

int Sign(double v) { return (v > 0) - (v < 0); }

// The values of f at the grid points x + k*dx around one point of the
// table, the arguments built by repeated steps of dx outwards from x (as the
// pass builds x - dx, x - dx - dx and x + dx). Signs of the differences
// between them are 0 where the difference is only rounding noise.
class GridAround {
 public:
  GridAround(RealFn f, OverflowTest overflows, double x, double dx)
      : f_(f), overflows_(overflows), dx_(dx) {
    args_[kCentre] = x;
    for (int k = 1; k <= kReach; ++k) {
      args_[kCentre - k] = args_[kCentre - k + 1] - dx;
      args_[kCentre + k] = args_[kCentre + k - 1] + dx;
    }
  }
  double Value(int k) {
    const int i = kCentre + k;
    if (!known_[i]) {
      values_[i] = f_(args_[i]);
      known_[i] = true;
    }
    return values_[i];
  }
  void Know(int k, double value) {
    values_[kCentre + k] = value;
    known_[kCentre + k] = true;
  }
  // The first difference from point k to k + 1.
  int SlopeSign(int k) {
    const double v0 = Value(k), v1 = Value(k + 1);
    const double d = v1 - v0;
    const double value = std::max(std::fabs(v0), std::fabs(v1));
    const double argument = std::max(std::fabs(Arg(k)), std::fabs(Arg(k + 1)));
    return DifferenceIsNoise(d, value, argument, std::fabs(d) / dx_) ? 0 : Sign(d);
  }
  // The second difference centred at point k, as every second difference of
  // a straight line is noise.
  int CurvatureSign(int k) {
    const double v0 = Value(k - 1), v1 = Value(k), v2 = Value(k + 1);
    const double d = (v2 - v1) - (v1 - v0);
    const double value = std::max({std::fabs(v0), std::fabs(v1), std::fabs(v2)});
    const double argument =
        std::max({std::fabs(Arg(k - 1)), std::fabs(Arg(k)), std::fabs(Arg(k + 1))});
    const double slope = std::max(std::fabs(v1 - v0), std::fabs(v2 - v1)) / dx_;
    return DifferenceIsNoise(d, value, argument, slope) ? 0 : Sign(d);
  }
  // Whether the value at point k carries the function (ValueUsable).
  bool Usable(int k) { return ValueUsable(overflows_, Arg(k), Value(k)); }
  // The first strict sign of sign(k) for k = from, from + step, ... (at most
  // kLookBeyond of them, stopping at a value that is not usable); 0 if none.
  template <typename SignAt>
  int FirstStrict(int from, int step, SignAt sign) {
    for (int n = 0, k = from; n < kLookBeyond; ++n, k += step) {
      if (!Usable(k) || !Usable(k + step)) return 0;
      if (const int s = sign(k)) return s;
    }
    return 0;
  }

  static constexpr int kReach = kLookBeyond + 2;

 private:
  static constexpr int kCentre = kReach;
  double Arg(int k) const { return args_[kCentre + k]; }
  RealFn f_;
  OverflowTest overflows_;
  double dx_;
  double args_[2 * kReach + 1] = {};
  double values_[2 * kReach + 1] = {};
  bool known_[2 * kReach + 1] = {};
};

// The integral has no value where the table crosses a pole: `pole` says so,
// with the first pole's x.
struct TableIntegralValue {
  double sum = 0;
  bool pole = false;
  double poleAt = 0;
};

void PrintReport(const FoundPoints& p, const TableIntegralValue& integral, const PlotScale& s) {
  PrintPointLists(p, "\n Wendepunkte: ");
  if (integral.pole) {
    TerminalPrint(controlPanel, "term",
                  "\n Integral im Bereich von x = %g bis %g existiert nicht wegen der Polstelle "
                  "bei x = %g ",
                  s.xa, s.xe, integral.poleAt);
  } else {
    TerminalPrint(controlPanel, "term", "\n Integralwert %g im Bereich von x = %g bis %g ",
                  integral.sum, s.xa, s.xe);
  }
  TerminalPrint(controlPanel, "term", "\n Nullstellen bitte beachten! ");
}

}  // namespace

void RunTablePass(RealFn f, OverflowTest overflows) {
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
  ZeroSteps zeros;
  TurnFinder extrema, inflections;
  bool fresh = true;  // the next point begins the sequences (no point before it counted)
  double lastX = 0;   // the last point examined, if the sequences run up to it
  const double dx = s.dx;
  StepPoles poles(f);
  auto usable = [&](double px, double py) { return ValueUsable(overflows, px, py); };
  // The integral's own check runs over the table's rows, every one of them.
  TableIntegralValue integral;
  bool havePrevious = false;
  double previousX = 0, previousY = 0;
  auto notePole = [&](double at) {
    if (integral.pole) return;
    integral.pole = true;
    integral.poleAt = at;
  };
  auto addExtremum = [&](double px, double py, int rising) {
    if (rising > 0) {
      found.maxima.Add(px, py);
    } else {
      found.minima.Add(px, py);
    }
  };
  auto addInflection = [&](double px, double py, int) { found.inflections.Add(px, py); };
  integral.sum = TableIntegral(s, f, [&](double x, double y) {
    const double xl = x - dx;
    const double xll = xl - dx;
    const double xr = x + dx;
    const double yl = f(xl);
    const double yll = f(xll);
    const double yr = f(xr);
    TerminalPrint(controlPanel, "term", " x=%f ; y=%f  \n ", x, y);
    // A pole between two rows, or on a row (a model that says its infinite
    // value did not come from an overflow), leaves the integral without value.
    if (overflows != nullptr && std::isinf(y) && !overflows(x)) notePole(x);
    if (havePrevious && usable(previousX, previousY) && usable(x, y) &&
        poles.Pole(previousX, previousY, x, y)) {
      notePole(poles.LastPoleAt());
    }
    havePrevious = true;
    previousX = x;
    previousY = y;
    if (x == s.xa) return;
    // Overflowing or undefined values (a logistic 0/0, say) make every test
    // meaningless: no point is taken from them, and none spans them.
    if (!usable(x, y) || !usable(xl, yl) || !usable(xll, yll) || !usable(xr, yr)) {
      zeros.Skip();
      extrema.Break();
      inflections.Break();
      fresh = true;
      return;
    }
    GridAround grid(f, overflows, x, dx);
    grid.Know(0, y);
    grid.Know(-1, yl);
    grid.Know(-2, yll);
    grid.Know(1, yr);
    // The steps from xll to xl, xl to x and x to xr that cross a pole.
    const bool poleBeforeLeft = poles.Pole(xll, yll, xl, yl);
    const bool poleLeft = poles.Pole(xl, yl, x, y);
    const bool poleRight = poles.Pole(x, y, xr, yr);
    // Zero: f changes sign towards the next point, not across a pole.
    if (zeros.Take(y, yr) && !poleRight) found.zeros.Add(ZeroInStep(x, y, yl, dx, xr, yr));
    // Extremum: the slope turns here. A first point that begins in noise
    // takes the sign before it from beyond the table.
    if (poleLeft || poleRight) {
      extrema.Break();
    } else {
      const int before = grid.SlopeSign(-1);
      if (fresh && before == 0) {
        extrema.Seed(grid.FirstStrict(-2, -1, [&](int k) { return grid.SlopeSign(k); }), x, y);
      }
      extrema.Step(before, grid.SlopeSign(0), x, y, addExtremum);
    }
    // Inflection: the second differences centred at x - dx and x turn.
    if (poleBeforeLeft || poleLeft || poleRight) {
      inflections.Break();
    } else {
      const int before = grid.CurvatureSign(-1);
      if (fresh && before == 0) {
        inflections.Seed(grid.FirstStrict(-2, -1, [&](int k) { return grid.CurvatureSign(k); }),
                         x, y);
      }
      inflections.Step(before, grid.CurvatureSign(0), x, y, addInflection);
    }
    fresh = false;
    lastX = x;
  });
  // A table that ends in noise after a strict sign: the turn, if any, shows
  // beyond its last point.
  if (!fresh && (extrema.Pending() || inflections.Pending())) {
    GridAround grid(f, overflows, lastX, dx);
    if (extrema.Pending()) {
      extrema.Finish(grid.FirstStrict(1, 1, [&](int k) { return grid.SlopeSign(k); }),
                     addExtremum);
    }
    if (inflections.Pending()) {
      inflections.Finish(grid.FirstStrict(1, 1, [&](int k) { return grid.CurvatureSign(k); }),
                         addInflection);
    }
  }

  PrintReport(found, integral, s);
  RecordFoundPoints(found);
  TraceCurve(s, f, MakeColor(255, 0, 0));
  RecordPlottedCurve(s, f, "f", s.xe);
  SavePlot("grafik.bmp");
}
