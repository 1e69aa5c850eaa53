// SPDX-License-Identifier: GPL-3.0-or-later
// What the function programs draw, recorded for the area's content.
#include "plot/content.h"

#include <cmath>
#include <vector>

#include "platform/core/printf.h"

#include "workspace/workspace.h"

void RecordPlottedCurve(const PlotScale& s, RealFn f, const char* name, double end) {
  RecordPlottedCurve(s, f, name, end,
                     kit::WorldToPixel{static_cast<double>(ws.originX),
                                       static_cast<double>(ws.originY), ws.scaleX, ws.scaleY});
}

void RecordPlottedCurve(const PlotScale& s, RealFn f, const char* name, double end,
                        const kit::WorldToPixel& map) {
  // The grid's points, counted first so that a long table is thinned evenly.
  long long rows = 0;
  // The half step keeps the last row despite rounding: with xa = 0, dx = 0.1 and end = 0.3, the
  // third sum is slightly above 0.3 but below 0.35.
  for (double x = s.xa; end + s.dx / 2 >= x;) {
    ++rows;
    const double next = x + s.dx;
    // Ends the walk after this row when dx is zero, negative, NaN or too small to change x;
    // otherwise the loop might never finish.
    if (!(next > x)) break;
    x = next;
  }
  // 10000 rows give stride 1 and all are kept; 25000 give 3 and 8334 points. The last row can be
  // skipped.
  const long long stride = rows / kRecordedCurvePoints + 1;
  std::vector<double> xs, ys;
  long long k = 0;
  // Must step exactly as the counting loop does, or the stride no longer fits; f is evaluated only
  // at kept rows.
  for (double x = s.xa; end + s.dx / 2 >= x; ++k) {
    if (k % stride == 0) {
      xs.push_back(x);
      ys.push_back(f(x));
    }
    const double next = x + s.dx;
    if (!(next > x)) break;
    x = next;
  }
  kit::RecordCurve(name, map, std::move(xs), std::move(ys));
}

void RecordFoundPoints(const FoundPoints& p) {
  for (int k = 0; k < p.zeros.Count(); ++k) kit::RecordPoint(p.zeros.X(k), 0, kit::PointKind::kZero);
  for (int k = 0; k < p.maxima.Count(); ++k) {
    kit::RecordPoint(p.maxima.X(k), p.maxima.Y(k), kit::PointKind::kMaximum);
  }
  for (int k = 0; k < p.minima.Count(); ++k) {
    kit::RecordPoint(p.minima.X(k), p.minima.Y(k), kit::PointKind::kMinimum);
  }
  for (int k = 0; k < p.inflections.Count(); ++k) {
    kit::RecordPoint(p.inflections.X(k), p.inflections.Y(k), kit::PointKind::kInflection);
  }
}

std::string SignedTerms(const std::vector<std::pair<double, std::string>>& terms) {
  std::string text;
  for (const auto& [a, name] : terms) {
    // signbit also catches -0.0, and a leading positive term gets no sign.
    const char* sign = std::signbit(a) ? "-" : text.empty() ? "" : "+";
    text += kit::Formatted(text.empty() ? "%s%.2f" : " %s %.2f", sign, std::fabs(a)) + name;
  }
  return text;
}
