// SPDX-License-Identifier: GPL-3.0-or-later
// The scale dialogue shared by the function programs, and the one guard for
// scale answers that cannot be plotted.
#include "plot/scale.h"

#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "workspace/workspace.h"

namespace {

constexpr double kMaxTableRows = 1000000.0;
constexpr double kMaxCurveSamples = 10000000.0;
constexpr double kMaxFitSteps = 1000000.0;  // steps of 0.1 in the choice-3 scan

// True when x + step > x for every x with |x| <= limit: the step is at least
// the spacing of doubles at the largest magnitude, so no addition rounds back.
bool StepMoves(double step, double limit) {
  const double spacing = std::nextafter(limit, HUGE_VAL) - limit;
  return step >= spacing;
}

// Choice 3: scaleY fitted so that the largest |f| over -fitRange .. fitRange
// (at most 200) fits into 400 pixels.
void FitScaleY(RealFn f, double dx) {
  TerminalPrint(controlPanel, "term2", "\n\nOptimalbereich \nfür x eingeben:");
  ws.fitRange = ReadReal("+-x: ", 0.0);
  if (!std::isfinite(ws.fitRange)) {
    TerminalPrint(controlPanel, "term1",
                  "\nFEHLER: +-x ist keine endliche Zahl ! Massstab y bleibt 20 ");
    return;
  }
  // At most 10 steps per unit on both sides; beyond that the scan would take
  // too long (and x + 0.1 stops moving x long before doubles run out).
  if (ws.fitRange * 20.0 > kMaxFitSteps) {
    TerminalPrint(controlPanel, "term1",
                  "\nFEHLER: +-x zu gross (höchstens 50000) ! Massstab y bleibt 20 ");
    return;
  }
  double low = -20.0;
  double high = 20.0;
  for (ws.curX = -ws.fitRange; ws.curX <= ws.fitRange; ws.curX = ws.curX + dx) {
    const double y = f(ws.curX);
    if (!(y >= low)) low = y;
    if (y > high) high = y;
  }
  const double m = -low;
  double e = m > high ? m : high;
  if (e > 200) e = 200;
  if (e > 20) ws.scaleY = std::trunc(20 / (0.05 * e));
}

}  // namespace

void SetStandardScale() {
  ws.scaleX = 20.0;
  ws.scaleY = 20.0;
}

int AskScaleChoice(const ScaleQuestion& question) {
  TerminalPrint(controlPanel, "term2",
                "\n\n Massstab? \n (1) Standard \n (2) individuell \n (3) eingepasst");
  if (question.focusConsole) FocusConsole();
  return ReadInt(question.prompt, 0);
}

const char* ScaleRefusal(const PlotScale& s, double scaleX, double scaleY) {
  if (!std::isfinite(s.xa) || !std::isfinite(s.dx) || !std::isfinite(s.xe) ||
      !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
    return "\nFEHLER: Eingabe ist keine endliche Zahl ! Standardwerte ";
  }
  if (s.dx <= 0) return "\nFEHLER: Schrittweite <= 0 ! Standardwerte ";
  if (scaleX <= 0) return "\nFEHLER: Pixel x <= 0 ! Standardwerte ";
  if (scaleY == 0) return "\nFEHLER: Pixel y = 0 ! Standardwerte ";
  if ((s.xe - s.xa) / s.dx + 1 > kMaxTableRows) {
    return "\nFEHLER: mehr als 1000000 Tabellenzeilen ! Standardwerte ";
  }
  // Curves run at most half a step past xe (program 1's derivatives do).
  if (((s.xe + s.dx / 2) - s.xa) * scaleX / s.dx > kMaxCurveSamples) {
    return "\nFEHLER: mehr als 10000000 Kurvenpunkte ! Standardwerte ";
  }
  // The walks reach at most half a step past xe; the table steps dx, the
  // curves dx / scaleX.
  const double limit = std::max(std::fabs(s.xa), std::fabs(s.xe) + s.dx);
  if (!StepMoves(s.dx, limit) || !StepMoves(s.dx / scaleX, limit)) {
    return "\nFEHLER: Schrittweite zu klein für diese x-Werte ! Standardwerte ";
  }
  return nullptr;
}

PlotScale ReadIndividualScale() {
  PlotScale s;
  TerminalPrint(controlPanel, "term2", "\n\n\nAnfangswert \nfür x eingeben:");
  s.xa = ReadReal("Anfang x: ", 0.0);
  TerminalPrint(controlPanel, "term2", "\n\n\n  Schrittweite \nfür x eingeben:");
  s.dx = ReadReal("Differnz x: ", 0.0);
  TerminalPrint(controlPanel, "term2", "\n\n\nEndwert \nfür x eingeben:");
  s.xe = ReadReal("\nEndwert x: ", 0.0);
  TerminalPrint(controlPanel, "term2", "\n\n\nMaßstab: \nAnzahl der Pixel\nfür Maßeinheit x");
  ws.scaleX = ReadReal(" Pixel x: ", 0.0);
  TerminalPrint(controlPanel, "term2", "\n\n\nMaßstab: \nAnzahl der Pixel\nfür Maßeinheit y ");
  ws.scaleY = ReadReal(" Pixel y: ", 0.0);
  return s;
}

PlotScale AskIndividualScale() {
  const PlotScale s = ReadIndividualScale();
  if (const char* refusal = ScaleRefusal(s, ws.scaleX, ws.scaleY)) {
    TerminalPrint(controlPanel, "term1", "%s", refusal);
    SetStandardScale();
    return PlotScale{};
  }
  return s;
}

PlotScale AskPlotScale(RealFn f, const ScaleQuestion& question) {
  // The Standard values are set before the question; choice 1 and any other
  // answer but 2 and 3 keep them.
  SetStandardScale();
  const PlotScale standard;
  switch (AskScaleChoice(question)) {
    case 2:
      return AskIndividualScale();
    case 3:
      FitScaleY(f, standard.dx);
      return standard;
    default:
      return standard;
  }
}
