// The start-up figure. Its points come from the plain-double sine and cosine
// (num::SinNear, num::CosNear); only a point next to a pixel edge asks the
// exact ones, so the pen gets the pixels of the exact points.
#include "app/startup_figure.h"

#include <cmath>
#include <cstdlib>

#include "numerics/elementary.h"
#include "numerics/sincos_fast.h"
#include "platform/core/convert.h"
#include "platform/kit.h"
#include "plot/pen.h"
#include "workspace/workspace.h"

namespace {

constexpr double kScale = 20.0;  // pixels per unit

// origin - s * radius for s the quick sine or cosine `near` of the point's
// argument, unless that lies within kEdge of a whole number: then the same
// with the exact one from `exact`. The pen takes only the integer part, and
// the quick one's error (kNearError, times a radius of at most 200) moves a
// coordinate by far less than kEdge, so the pen gets the exact point's pixel.
template <typename Exact>
double Coordinate(int origin, double near, double radius, Exact exact) {
  constexpr double kEdge = 1e-6;
  const double c = origin - near * radius;
  const double fraction = std::fabs(c - std::trunc(c));
  if (fraction >= kEdge && fraction <= 1 - kEdge) return c;
  return origin - exact() * radius;
}

}  // namespace

double FigureX(double a, double x) {
  return Coordinate(ws.originX, num::SinNear(a * x), (10 - x) * kScale,
                    [&] { return num::Sin(a * x); });
}

double FigureY(double b, double x) {
  return Coordinate(ws.originY, num::CosNear(b * x), (10 - x) * kScale,
                    [&] { return num::Cos(b * x); });
}

void DrawStartupFigure() {
  const double a = (rand() % 150) + 10;
  const double b = (rand() % 150) + 10;
  const double t = (rand() % 10) + 1;
  ws.curX = 0.0;
  ws.penState = 0;
  ws.scaleX = ws.scaleY = kScale;
  while (ws.curX <= t) {
    const int k = kit::TruncToInt(25 * ws.curX);  // 0 to 250
    PenStep(FigureX(a, ws.curX), FigureY(b, ws.curX),
            MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k)));
    ws.curX = ws.curX + 0.001 / ws.scaleX;
  }
}
