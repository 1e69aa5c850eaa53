// SPDX-License-Identifier: GPL-3.0-or-later
// Program 3: least-squares polynomial through value pairs: mean, straight
// line or weighted polynomial; table, crosses, curve and mean square error.
#include <algorithm>
#include <cmath>

#include "numerics/evaluators.h"
#include "numerics/lsq_fit.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/content.h"
#include "plot/frame.h"
#include "plot/marks.h"
#include "plot/save.h"
#include "plot/scale.h"
#include "plot/trace.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

// The example tables have different lengths; a run uses at most as many
// pairs as the shortest, the y table, holds.
constexpr int kXTableSize = 30;
constexpr int kMaxPairs = 27;  // the size of the y table
constexpr int kWeightTableSize = 43;

// The example tables; every START gives the program fresh copies.
constexpr double kDefaultX[kXTableSize] = {-2, -1, 0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                  16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
constexpr double kDefaultY[kMaxPairs] = {-1,  0,   0,   1,   2,   6.1, 3.8, 7.5, 7,
                                         7,   7,   7,   7,   7,   7,   7,   7.5, 7.5,
                                         7.6, 7.6, 7.6, 7.6, 7.6, 8,   13.5, 14, 14};

struct Tables {
  double x[kXTableSize];
  double y[kMaxPairs];
  double w[kWeightTableSize];
};
Tables tables;

void ReadPairs(int n, int d) {
  if (d > 2) {
    TerminalPrint(controlPanel, "term2", "\n\n\n Wertepaare eingeben:\n x y w (Wichtung) ");
  } else {
    TerminalPrint(controlPanel, "term2", "\n\n\n Wertepaare eingeben:\n  x  y ");
  }
  for (int i = 0; i < n; ++i) {
    const int k = i + 1;
    TerminalPrint(controlPanel, "term2", "\n\n\n x[%i] = ? ", k);
    tables.x[i] = ReadReal("\n\n x : ", 0);
    TerminalPrint(controlPanel, "term2", "\n\n\n y[%i] = ? ", k);
    tables.y[i] = ReadReal("\n y : ", 0);
    if (d > 2) {
      TerminalPrint(controlPanel, "term2", "\n\n\n w[%i] = ? ", k);
      tables.w[i] = ReadReal("\n w : ", 0);
    } else {
      tables.w[i] = 1.0;
    }
  }
}

// The curve of choices 1 and 2: x from -15 to 15, a sample every tenth of a
// pixel.
constexpr PlotScale kCurve{-15, 0.1, 15};

// The scale: the range, and under choice 3 the stretch of the x axis that
// maps the data's x range onto -20 .. 20 for the crosses and the curve.
struct RegressionScale {
  PlotScale range;
  bool stretched = false;
  double stretch = 1;
};

// The scale dialogue with this program's own choices 1 and 3, which follow
// the data.
RegressionScale AskRegressionScale(int n) {
  RegressionScale r;
  // The integer parts stay reals: x beyond the int range keeps its value.
  const double first = std::trunc(tables.x[0]);
  const double last = std::trunc(tables.x[n - 1]);
  switch (AskScaleChoice(ScaleQuestion{"\n ?   ", false})) {
    case 2:
      // The range is only printed, so it is taken as typed; the pixels per
      // unit must suit the curve, which always runs from -15 to 15.
      r.range = ReadIndividualScale();
      if (const char* refusal = ScaleRefusal(kCurve, ws.scaleX, ws.scaleY)) {
        TerminalPrint(controlPanel, "term1", "%s", refusal);
        SetStandardScale();
      }
      return r;
    case 3: {
      r.stretched = true;
      const double extent = last - first;
      // The curve divides by the stretch: it must be finite and not 0, so
      // the extent must be too.
      if (extent == 0) {
        TerminalPrint(controlPanel, "term1",
                      "\n FEHLER: erstes und letztes x gleich ! Streckung = 1 ");
        r.stretch = 1;
      } else if (!std::isfinite(extent)) {
        TerminalPrint(controlPanel, "term1",
                      "\n FEHLER: x-Bereich nicht darstellbar ! Streckung = 1 ");
        r.stretch = 1;
      } else {
        r.stretch = 40 / extent;
      }
      r.range = PlotScale{-20, 0.4, 20};
      ws.scaleX = ws.scaleY = 20;
      double low = -9, high = 9;
      for (int i = 0; i < n; ++i) {
        if (tables.y[i] < low) low = tables.y[i];
        if (tables.y[i] > high) high = tables.y[i];
      }
      double yabs = -low > high ? -low : high;
      if (yabs > 100) yabs = 100;
      if (yabs > 10) ws.scaleY = std::trunc(20 / (0.1 * yabs));
      return r;
    }
    default:  // 1, and any other answer, takes the range of the data
      r.range = PlotScale{first, (last - first) * 0.01, last};
      ws.scaleX = ws.scaleY = 20;
      return r;
  }
}

// The unweighted straight line through the pairs; sums in index order.
void FitStraightLine(int n) {
  double sxx = 0, sx = 0, sxy = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    sxx = sxx + tables.x[i] * tables.x[i];
    sx = sx + tables.x[i];
    sxy = sxy + tables.x[i] * tables.y[i];
    sy = sy + tables.y[i];
  }
  const double count = n;
  // All x equal leaves no slope to fit. It is tested on the x themselves:
  // rounding in the sums can leave n - Sx*Sx/Sxx at 1e-15 instead of 0
  // (x = 0.1 five times). The zero tests guard the divisions below.
  bool allEqual = true;
  for (int i = 1; i < n; ++i) allEqual = allEqual && tables.x[i] == tables.x[0];
  if (allEqual || sxx == 0 || count - sx * sx / sxx == 0) {
    ws.polyCoef[0] = ws.polyCoef[1] = 0;
    ws.resultCode = 1;
    return;
  }
  ws.polyCoef[0] = (sy - sxy * sx / sxx) / (count - sx * sx / sxx);
  ws.polyCoef[1] = (sxy - sx * ws.polyCoef[0]) / sxx;
  ws.resultCode = 0;
}

}  // namespace

void ProvideSampleTables() {
  std::copy(std::begin(kDefaultX), std::end(kDefaultX), tables.x);
  std::copy(std::begin(kDefaultY), std::end(kDefaultY), tables.y);
  std::fill(std::begin(tables.w), std::end(tables.w), 1.0);
}

void RegressionProgram() {
  TerminalPrint(controlPanel, "term1", "\n\n REGRESSION");
  TerminalPrint(controlPanel, "term2", "\n\n\n Anzahl der Werte\n eingeben ");
  FocusConsole();
  const int n = kit::TruncToInt(ReadReal("\n\n\n Anzahl : ", 0));
  ws.pairCount = n;
  if (n > kMaxPairs) {
    TerminalPrint(controlPanel, "term1", "\n\n FEHLER: höchstens 27 Wertepaare ! ");
    return;
  }
  TerminalPrint(controlPanel, "term2",
                "\n\n Polynomgrad\n1=Mittelwert\n2=Gerade\n3=Polynom 2.Grad\nn>3=Polynom");
  FocusConsole();
  const int d = kit::TruncToInt(ReadReal("\n\n Grad : ", 0));
  ws.coefCount = d;
  if (d > n) TerminalPrint(controlPanel, "term1", "\n\n FEHLER: Polynomgrad zu groß ! ");
  if (d == 1) TerminalPrint(controlPanel, "term", "\n\n\n Mittelwert der y[i] ");
  if (d == 2) TerminalPrint(controlPanel, "term", "\n\n\n Ausgleichsgerade ungewichtet ");
  if (d > n) return;
  if (d <= 0) {
    TerminalPrint(controlPanel, "term1", "\n\n FEHLER: Polynomgrad < 1 ! ");
    return;
  }
  // From here on 1 <= d <= n <= 27.

  TerminalPrint(controlPanel, "term2", "\n\n\nWertepaare \neingeben ? ");
  FocusConsole();
  ws.enterPairs = kit::TruncToInt(ReadReal("\n\n Ja (1) : ", 0));
  if (ws.enterPairs == 1) ReadPairs(n, d);

  FocusConsole();
  const RegressionScale scale = AskRegressionScale(n);
  const PlotScale& s = scale.range;

  TerminalPrint(controlPanel, "term", "\n xa= %f  xe= %f  dx= %f ", s.xa, s.xe, s.dx);
  TerminalPrint(controlPanel, "term2", "\n\n\n Wertepaare: %d\n Polynomgrad: %d ", n, d);

  if (d == 1) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum = sum + tables.y[i];
    ws.polyCoef[0] = sum / n;
    ws.resultCode = 0;
  } else if (d == 2) {
    FitStraightLine(n);
  } else {
    ws.resultCode = FitPolynomial(d - 1, n - 1, tables.x, tables.y, tables.w, ws.polyCoef);
  }
  // A failed fit leaves no coefficients: show 0 rather than an earlier run's.
  if (ws.resultCode != 0) std::fill(ws.polyCoef, ws.polyCoef + d, 0.0);

  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);
  if (ws.resultCode != 0) {
    TerminalPrint(controlPanel, "term1", "\n Fehler: %i ", ws.resultCode);
    TerminalPrint(controlPanel, "term",
                  "\n 0: no error \n 1: error in input: n or m too small \n 2: error in  "
                  "choly() \n 3: lack of memory ");
  }

  for (int i = 0; i < n; ++i) ws.fitValues[i] = PolyValue(d, tables.x[i]);

  for (int i = 0; i < n; ++i) {
    TerminalPrint(controlPanel, "term", "\n j: %i x: %6.2f y: %6.2f yb: %6.2f w: %2.1f ", i,
                  tables.x[i], tables.y[i], ws.fitValues[i], tables.w[i]);
    const double column =
        scale.stretched
            ? ((tables.x[i] - tables.x[0]) * scale.stretch + s.xa) * ws.scaleX + ws.originX
            : ws.originX + ws.scaleX * tables.x[i];
    ws.penX = kit::TruncToInt(column);
    ws.penY = kit::TruncToInt(ws.originY - ws.scaleY * tables.y[i]);
    DrawMark(ws.penX, ws.penY, 2, MakeColor(255, 0, 0));
    kit::RecordPoint(tables.x[i], tables.y[i], kit::PointKind::kData);
  }

  for (int j = 0; j < d; ++j) {
    if (std::fabs(ws.polyCoef[j]) >= 0.0001) {
      TerminalPrint(controlPanel, "term", "\n Koeffizienten: j= %i  c: %8.4f  ", j, ws.polyCoef[j]);
    } else {
      TerminalPrint(controlPanel, "term", "\n Koeffizienten: j= %i  c: %e  ", j, ws.polyCoef[j]);
    }
  }

  if (scale.stretched) {
    // The curve follows the crosses' stretched axis from -20 to 20: the
    // column of x' shows the fit at the data x that the stretch maps onto x'.
    const double x0 = tables.x[0];
    TraceCurve(PlotScale{s.xa, 0.1, s.xe},
               [&](double stretchedX) {
                 return PolyValue(d, x0 + (stretchedX - s.xa) / scale.stretch);
               },
               MakeColor(0, 0, 0));
    // Recorded over the data's x: the stretched axis's -20 .. 20 in 100
    // steps, with the map of that axis.
    const double width = (s.xe - s.xa) / scale.stretch;
    const kit::WorldToPixel map{ws.originX + ws.scaleX * (s.xa - x0 * scale.stretch),
                                static_cast<double>(ws.originY), ws.scaleX * scale.stretch,
                                ws.scaleY};
    RecordPlottedCurve(PlotScale{x0, width / 100, x0 + width},
                       [d](double x) { return PolyValue(d, x); }, "f", x0 + width, map);
  } else {
    TraceCurve(kCurve, [d](double x) { return PolyValue(d, x); }, MakeColor(0, 0, 0));
    RecordPlottedCurve(kCurve, [d](double x) { return PolyValue(d, x); }, "f", kCurve.xe);
  }

  double squares = 0;
  for (int i = 0; i < n; ++i) {
    const double e = tables.y[i] - ws.fitValues[i];
    squares = squares + e * e;
  }
  DrawTextF(600, 370, MakeColor(0, 0, 0), "mittlerer quadratischer Fehler: %6.3f", squares / n);
  SavePlot("grafik.bmp");
}
