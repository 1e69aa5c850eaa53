// SPDX-License-Identifier: GPL-3.0-or-later
// What a drawing shows, in words: a curve's course (where it rises, falls or
// stays level, and what of it the picture shows), the points the report
// listed, and what the programs without curves drew (matrices, bars, the
// plane), in the order drawn.
#include "app/drawing.h"

#include <algorithm>
#include <cmath>

#include "app/shell.h"
#include "platform/core/printf.h"

namespace {

using kit::PointKind;

// A curve of many turns (a fast sine) is named up to this many stretches;
// the rest are counted. A list of points is named up to this many.
constexpr int kMostStretches = 12;
constexpr int kMostPoints = 12;

// A number as the reports show it: %g, and no "-0". A listed point found by
// iteration comes out as a residue like 1.3e-16 where the report prints
// 0.00: below a billionth it is said as 0.
std::string Number(double v) { return kit::Formatted("%g", std::fabs(v) < 1e-9 ? 0.0 : v + 0.0); }

// A point of the x grid, which is built by repeated addition: the grid's
// 0 comes out as a residue like -3.6e-14, which is said as 0 (below a
// ten-billionth of the grid's span).
std::string GridNumber(double x, double span) {
  return Number(std::fabs(x) <= span * 1e-10 ? 0.0 : x);
}

// Where a curve goes between two x: up (1), down (-1) or level (0).
struct Stretch {
  int direction;
  double to;  // the x where it ends
};

// The course of y over the table's finite points. A step counts as level
// when its change is below a millionth of a millionth of the curve's largest
// |y| (rounding, not a slope). A level run of one or two steps between
// others is the top of a turn that falls between grid points, or a
// plateau's sample: it is shared out at its middle.
std::vector<Stretch> Course(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<std::size_t> at;
  double largest = 0;
  for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) continue;
    at.push_back(k);
    largest = std::max(largest, std::fabs(y[k]));
  }
  if (at.size() < 2) return {};
  const double level = largest * 1e-12;
  struct Run {
    int direction;
    std::size_t first, last;  // indices into `at`: the run's first and last point
  };
  std::vector<Run> runs;
  for (std::size_t k = 0; k + 1 < at.size(); ++k) {
    const double change = y[at[k + 1]] - y[at[k]];
    const int direction = change > level ? 1 : change < -level ? -1 : 0;
    if (!runs.empty() && runs.back().direction == direction) {
      runs.back().last = k + 1;
    } else {
      runs.push_back({direction, k, k + 1});
    }
  }
  std::vector<Stretch> out;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    const bool shortLevel = run.direction == 0 && run.last - run.first <= 2 && runs.size() > 1;
    if (shortLevel) {
      // The stretch before it ends at its middle, the one after starts there.
      if (!out.empty()) out.back().to = (x[at[run.first]] + x[at[run.last]]) / 2;
      continue;
    }
    if (!out.empty() && out.back().direction == run.direction) {
      out.back().to = x[at[run.last]];
    } else {
      out.push_back({run.direction, x[at[run.last]]});
    }
  }
  // A short level run at the start belongs to what follows, one at the end
  // to what comes before.
  if (out.empty()) out.push_back({0, x[at.back()]});
  out.back().to = x[at.back()];
  return out;
}

const char* CourseWord(int direction) {
  return direction > 0 ? "steigt" : direction < 0 ? "fällt" : "konstant";
}

// "Kurve f von x=-15 bis x=15: fällt bis x=1, steigt bis x=15; im Bild von
// x=-3.4 bis x=5.4, y von -4 bis 15.36."
std::string CurveLine(const kit::PlottedCurve& c) {
  std::string line = "Kurve " + c.name;
  const std::vector<Stretch> course = Course(c.x, c.y);
  if (course.empty()) return line + ": keine darstellbaren Werte.";
  // The ends of its finite stretch (Course found at least two points).
  std::size_t first = 0, last = 0;
  bool found = false;
  for (std::size_t k = 0; k < c.x.size() && k < c.y.size(); ++k) {
    if (!std::isfinite(c.x[k]) || !std::isfinite(c.y[k])) continue;
    if (!found) first = k;
    found = true;
    last = k;
  }
  const double span = std::fabs(c.x[last] - c.x[first]);
  const auto gridX = [span](double x) { return GridNumber(x, span); };
  line += " von x=" + gridX(c.x[first]) + " bis x=" + gridX(c.x[last]) + ": ";
  if (course.size() == 1) {
    line += CourseWord(course[0].direction);
  } else {
    const std::size_t named = std::min<std::size_t>(course.size(), kMostStretches);
    for (std::size_t s = 0; s < named; ++s) {
      if (s > 0) line += ", ";
      line += CourseWord(course[s].direction);
      line += " bis x=" + gridX(course[s].to);
    }
    if (named < course.size()) {
      line += kit::Formatted(" und so weiter, %d Wechsel mehr bis x=",
                             static_cast<int>(course.size() - named)) +
              gridX(course.back().to);
    }
  }
  // What of it the picture shows: the table's points that land on a pixel
  // of the area, as the curve was drawn (each coordinate truncated).
  bool shown = false;
  double left = 0, right = 0, low = 0, high = 0;
  for (std::size_t k = 0; k < c.x.size() && k < c.y.size(); ++k) {
    if (!std::isfinite(c.x[k]) || !std::isfinite(c.y[k])) continue;
    if (!c.map.Shows(c.x[k], c.y[k], kGraphicAreaWidth, kGraphicAreaHeight)) continue;
    if (!shown) {
      left = c.x[k];
      low = high = c.y[k];
      shown = true;
    }
    right = c.x[k];
    low = std::min(low, c.y[k]);
    high = std::max(high, c.y[k]);
  }
  if (!shown) return line + "; außerhalb des Bildes.";
  return line + "; im Bild von x=" + gridX(left) + " bis x=" + gridX(right) + ", y von " +
         Number(low) + " bis " + Number(high) + ".";
}

// A kind of listed point as the reports head its list: one, several.
struct KindWords {
  PointKind kind;
  const char* one;
  const char* several;
};
constexpr KindWords kKinds[] = {
    {PointKind::kData, "Wertepaar", "Wertepaare"},
    {PointKind::kMaximum, "Hochpunkt", "Hochpunkte"},
    {PointKind::kMinimum, "Tiefpunkt", "Tiefpunkte"},
    {PointKind::kZero, "Nullstelle", "Nullstellen"},
    {PointKind::kInflection, "Wendepunkt", "Wendepunkte"},
};

// "Tiefpunkt (1/-4)."; "Nullstellen x=3, x=-1." (a zero lies on the axis).
std::string PointsLine(const KindWords& words, const std::vector<kit::ListedPoint>& points) {
  std::string line = points.size() == 1 ? words.one : words.several;
  line += " ";
  const std::size_t named = std::min<std::size_t>(points.size(), kMostPoints);
  for (std::size_t k = 0; k < named; ++k) {
    if (k > 0) line += ", ";
    const kit::ListedPoint& p = points[k];
    line += p.kind == PointKind::kZero ? "x=" + Number(p.x)
                                       : "(" + Number(p.x) + "/" + Number(p.y) + ")";
  }
  if (named < points.size()) {
    line += kit::Formatted(" und %d weitere", static_cast<int>(points.size() - named));
  }
  return line + ".";
}

}  // namespace

std::vector<std::string> DrawingLines(const kit::AreaContent& content, std::size_t run) {
  std::vector<std::string> lines;
  for (const kit::PlottedCurve& c : content.curves) {
    if (c.run == run) lines.push_back(CurveLine(c));
  }
  for (const KindWords& words : kKinds) {
    std::vector<kit::ListedPoint> points;
    for (const kit::ListedPoint& p : content.points) {
      if (p.run == run && p.kind == words.kind) points.push_back(p);
    }
    if (!points.empty()) lines.push_back(PointsLine(words, points));
  }
  for (const kit::DrawnItem& item : content.items) {
    if (item.run == run) lines.push_back(item.text);
  }
  return lines;
}
