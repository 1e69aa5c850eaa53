// SPDX-License-Identifier: GPL-3.0-or-later
// Program 0: the quadratic function f(x) = a*x*x + b*x + c: vertex and zeros,
// value table with integral, the parabola and the frame.
#include <cmath>

#include "numerics/rounding.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/content.h"
#include "plot/frame.h"
#include "plot/save.h"
#include "plot/scale.h"
#include "plot/table.h"
#include "plot/trace.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

// (a*x)*x + b*x + c, in this order everywhere in the program.
double Quadratic(double x) {
  const double a = ws.coef[1], b = ws.coef[2], c = ws.coef[3];
  return (a * x) * x + b * x + c;
}

void PrintVertexAndZeros(double a, double b, double c) {
  const double square = (b * b) / ((4 * a) * a);
  const double ratio = c / a;
  double d = square - ratio;
  // A double zero typed with decimals (-3, -23.4, -45.63) leaves D at a
  // rounding residue such as -1.8e-15 instead of 0: D within the rounding of
  // its two terms is 0, and both zeros are printed.
  if (ZeroWithinRounding(d, std::fabs(square) + std::fabs(ratio))) d = 0;
  const double xs = -(b / (2 * a));
  const double ys = (a * xs) * xs + b * xs + c;
  TerminalPrint(controlPanel, "term1", "\n\n S(%5.2f / %5.2f) ;", xs, ys);
  kit::RecordPoint(xs, ys, a > 0 ? kit::PointKind::kMinimum : kit::PointKind::kMaximum);
  if (d >= 0) {
    double x1 = std::sqrt(d) - b / (2 * a);
    double x2 = -b / (2 * a) - std::sqrt(d);
    // One of the two subtracts numbers of like size when |b| is large
    // against a and c, and cancels the zero's digits (x1 for -b/(2a) < 0, x2
    // for > 0); x1 * x2 = c/a gives it from the other, which adds them.
    // Both +0.0 keep a zero of c = 0 from printing as -0.00.
    if (d > 0 && b != 0) {
      if (-b / (2 * a) > 0) {
        x2 = c / (a * x1) + 0.0;
      } else {
        x1 = c / (a * x2) + 0.0;
      }
    }
    TerminalPrint(controlPanel, "term1", " N(%5.2f / 0) ; N(%5.2f / 0) ", x1, x2);
    kit::RecordPoint(x1, 0, kit::PointKind::kZero);
    if (x2 != x1) kit::RecordPoint(x2, 0, kit::PointKind::kZero);
  }
}

}  // namespace

void QuadraticProgram() {
  TerminalPrint(controlPanel, "term1", "\n\n\nquad. Funkt. f(x) = a*x*x + b*x + c");
  TerminalPrint(controlPanel, "term", "\n\n quad. Funkt. f(x) = a*x*x + b*x + c");
  TerminalPrint(controlPanel, "term2", "\n Eingabe von \n a  b  c ");
  FocusConsole();
  ws.coef[1] = ReadReal("\na eingeben: ", 0.0);
  ws.coef[2] = ReadReal("\nb eingeben: ", 0.0);
  ws.coef[3] = ReadReal("\nc eingeben: ", 0.0);
  const double a = ws.coef[1], b = ws.coef[2], c = ws.coef[3];

  if (a != 0) PrintVertexAndZeros(a, b, c);

  TerminalPrint(controlPanel, "term", "\n");
  TerminalPrint(controlPanel, "term", "Folgende Werte wurden eingegeben:\n");
  TerminalPrint(controlPanel, "term", "a= %g    b= %g    c= %g\n\n", a, b, c);

  const PlotScale s = AskPlotScale(Quadratic);

  TerminalPrint(controlPanel, "term", "\n");
  TerminalPrint(controlPanel, "term", "Folgende Werte wurden eingegeben:\n");
  TerminalPrint(controlPanel, "term", "ax=%g    dx=%g    xe=%g\n\n", s.xa, s.dx, s.xe);
  TerminalPrint(controlPanel, "term", "\n\n");
  TerminalPrint(controlPanel, "term", "Wertetabelle:  \n");
  TerminalPrint(controlPanel, "term", "      x           y  \n");

  const double integral = TableIntegral(s, Quadratic, [](double x, double y) {
    TerminalPrint(controlPanel, "term", "\n");
    TerminalPrint(controlPanel, "term", "  x=%f    y=%f   ", x, y);
  });
  TerminalPrint(controlPanel, "term", " \n Integralwert %g im Bereich von x = %g bis %g ",
                integral, s.xa, s.xe);
  TerminalPrint(controlPanel, "term", " \n Nullstellen bitte beachten! ");

  // originY + 45 = 355 is cut to 8 bits by MakeColor: a dark red, 0x630000.
  TraceCurve(s, Quadratic, MakeColor(ws.originY + 45, 0, 0));
  RecordPlottedCurve(s, Quadratic, "f", s.xe);
  DrawPlaneFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                 ws.originY);
  SavePlot("grafik.bmp");
  WaitEvent();
}
