// SPDX-License-Identifier: GPL-3.0-or-later
// What the function programs draw, recorded for the area's content: a curve
// at the points of its value table, and the points a report lists on it;
// and the words of an equation the other programs record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/area_content.h"
#include "plot/points.h"
#include "plot/real_fn.h"
#include "plot/scale.h"

// The most points a recorded curve keeps: a longer table is recorded at
// every k-th point, so that a table of a million rows costs no more than a
// few hundred kilobytes.
constexpr int kRecordedCurvePoints = 10001;

// Records f as the value table of s walks it (x = xa, xa + dx, ... while
// end + dx/2 >= x, built by repeated addition), under `name`, with the
// workspace's origin and scale, or with `map` where the curve is drawn on an
// axis of its own.
void RecordPlottedCurve(const PlotScale& s, RealFn f, const char* name, double end);
void RecordPlottedCurve(const PlotScale& s, RealFn f, const char* name, double end,
                        const kit::WorldToPixel& map);

// Records the four lists of a report as listed points (a zero at y = 0).
void RecordFoundPoints(const FoundPoints& p);

// Terms with their signs, as an equation is written: {2, "*x1"}, {-1, "*x2"}
// give "2.00*x1 - 1.00*x2" (each coefficient to two decimals).
std::string SignedTerms(const std::vector<std::pair<double, std::string>>& terms);
