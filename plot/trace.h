// SPDX-License-Identifier: GPL-3.0-or-later
// Curve tracing with the pen rule: a curve is sampled every dx / scaleX world
// units (dx pixels) and drawn as strokes that break where it leaves the area
// at the top or bottom.
#pragma once

#include "platform/kit.h"
#include "plot/real_fn.h"
#include "plot/scale.h"

// Draws f from xa while x <= end (x kept in ws.curX) in `colour`. The
// samples of a block are evaluated together (RealFn::Many) before the pen
// visits them in order.
void TraceCurve(const PlotScale& s, RealFn f, Color colour, double end);
// The same up to xe.
inline void TraceCurve(const PlotScale& s, RealFn f, Color colour) {
  TraceCurve(s, f, colour, s.xe);
}
