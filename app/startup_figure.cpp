// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up figure. It is drawn on a second thread while the panel and
// the menu are built, into a layer of its own: the menu does not stand yet,
// and the figure has to cover it. Its points come from the plain-double sine
// and cosine (num::SinNear, num::CosNear); only a point next to a pixel edge
// asks the exact ones, so the pen gets the pixels of the exact points.
#include "app/startup_figure.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "numerics/elementary.h"
#include "numerics/sincos_fast.h"
#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/picture.h"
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

// No colour of the figure: the layer's pixels it has not drawn.
constexpr std::uint32_t kClear = 0xFF000000u;

// The figure being drawn: its parameters, its layer, and the pens as the
// plain loop would leave them (ws's pen rule and the area's pen).
struct Figure {
  double a = 0, b = 0, t = 0;
  int originX = 0, originY = 0;
  kit::Picture layer{1, 1, kClear};
  int penState = 0, penX = 0, penY = 0;  // as ws.penState, ws.penX, ws.penY
  int areaPenX = 0, areaPenY = 0;        // the area's pen, where it moved last
  bool areaPenMoved = false;
  double endX = 0.0;  // ws.curX after the loop
  bool drawn = false;
  std::thread worker;

  // The plain loop over the points, into the layer.
  void Draw() {
    double x = 0.0;
    while (x <= t) {
      const int k = kit::TruncToInt(25 * x);  // 0 to 250
      const Color colour = MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k));
      PenRule(
          penState, penX, penY, 2 * originY, FigureX(originX, a, x), FigureY(originY, b, x),
          [this](int toX, int toY) { MoveAreaPen(toX, toY); },
          [this, colour](int toX, int toY) {
            layer.DrawLine(areaPenX, areaPenY, toX, toY, colour);
            MoveAreaPen(toX, toY);
          });
      x = x + 0.001 / kScale;
    }
    endX = x;
    drawn = true;
  }

  void MoveAreaPen(int x, int y) {
    areaPenX = x;
    areaPenY = y;
    areaPenMoved = true;
  }
};

std::unique_ptr<Figure> figure;

}  // namespace

double FigureX(int originX, double a, double x) {
  return Coordinate(originX, num::SinNear(a * x), (10 - x) * kScale,
                    [&] { return num::Sin(a * x); });
}

double FigureY(int originY, double b, double x) {
  return Coordinate(originY, num::CosNear(b * x), (10 - x) * kScale,
                    [&] { return num::Cos(b * x); });
}

void StartStartupFigure(int originX, int originY) {
  figure = std::make_unique<Figure>();
  figure->a = (rand() % 150) + 10;
  figure->b = (rand() % 150) + 10;
  figure->t = (rand() % 10) + 1;
  figure->originX = originX;
  figure->originY = originY;
  figure->layer = kit::Picture(2 * originX, 2 * originY, kClear);
  figure->penX = ws.penX;
  figure->penY = ws.penY;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  try {
    figure->worker = std::thread([f = figure.get()] { f->Draw(); });
  } catch (const std::system_error&) {
    // No thread to be had: FinishStartupFigure draws the figure itself.
  }
#endif
}

void FinishStartupFigure() {
  if (figure->worker.joinable()) {
    figure->worker.join();
  } else if (!figure->drawn) {
    figure->Draw();
  }
  kit::Area* area = kit::CurrentArea();
  if (area != nullptr) {
    area->picture->Overlay(figure->layer, kClear, 0, 0, figure->layer.Width() - 1,
                           figure->layer.Height() - 1);
    area->dirty = true;
  }
  if (figure->areaPenMoved) MoveTo(figure->areaPenX, figure->areaPenY);
  ws.penState = figure->penState;
  ws.penX = figure->penX;
  ws.penY = figure->penY;
  ws.scaleX = ws.scaleY = kScale;
  ws.curX = figure->endX;
  figure.reset();
}
