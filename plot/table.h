// SPDX-License-Identifier: GPL-3.0-or-later
// The value-table walk with the trapezoid integral, shared by the function
// programs; each program prints its own rows.
#pragma once

#include "plot/real_fn.h"
#include "plot/scale.h"
#include "workspace/workspace.h"

// Walks x = xa, xa + dx, ... while xe + dx/2 >= x (x kept in ws.curX, built by
// repeated addition). For each point: y = f(x), the trapezoid term is added
// (half weight for the first point and for the one within half a step of xe),
// then row(x, y) prints or examines the row. Returns the integral.
//
// A step that does not move x (dx <= 0, or dx below the spacing of doubles
// at x) ends the walk after the point instead of repeating it forever.
template <typename Row>
double TableIntegral(const PlotScale& s, RealFn f, Row&& row) {
  double sum = 0.0;
  for (ws.curX = s.xa; s.xe + s.dx / 2 >= ws.curX;) {
    const double x = ws.curX;
    const double y = f(x);
    double weight;
    if (x == s.xa) {
      weight = s.dx / 2;
    } else if (x < s.xe - s.dx / 2) {
      weight = s.dx;
    } else {
      weight = s.dx / 2;
    }
    sum = sum + weight * y;
    row(x, y);
    const double next = x + s.dx;
    if (!(next > x)) break;
    ws.curX = next;
  }
  return sum;
}
