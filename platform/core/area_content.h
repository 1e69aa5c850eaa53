// SPDX-License-Identifier: GPL-3.0-or-later
// What a graphic area's picture shows, in numbers, for whoever cannot see
// it: the curves drawn (at the points of their value tables), the points
// the reports list on them, and the other things drawn (a matrix's row, a
// bar, a plane's trace) in the system's words, each with the run that drew
// it. The system records them as it draws; the readers' description, the
// trace keys and the tone take them from the screen's copy, which follows
// the picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// What a listed point is.
enum class PointKind { kZero, kMaximum, kMinimum, kInflection, kData };
inline constexpr std::pair<const char*, PointKind> kPointKindNames[] = {
    {"zero", PointKind::kZero},           {"maximum", PointKind::kMaximum},
    {"minimum", PointKind::kMinimum},     {"inflection", PointKind::kInflection},
    {"data", PointKind::kData}};

// How world coordinates become the picture's pixels, as the system draws:
// column origin + scaleX * x, row origin - scaleY * y (each truncated).
struct WorldToPixel {
  double originX = 0, originY = 0, scaleX = 1, scaleY = 1;

  double Column(double x) const { return originX + scaleX * x; }
  double Row(double y) const { return originY - scaleY * y; }
  // True when (x, y) is drawn on a pixel of a picture of width by height
  // (each coordinate truncated; a value that is no number nowhere).
  bool Shows(double x, double y, int width, int height) const {
    const double column = Column(x), row = Row(y);
    return column > -1 && column < width && row > -1 && row < height;
  }
};

struct PlottedCurve {
  std::string name;  // the system's name for it ("f", "f'"), UTF-8
  std::size_t run = 0;  // the run that drew it (the session record's section count then)
  WorldToPixel map;
  std::vector<double> x, y;  // its value table: x in drawing order, y = f(x)
};

struct ListedPoint {
  double x = 0, y = 0;
  PointKind kind = PointKind::kZero;
  std::size_t run = 0;
};

// Something drawn that is neither a curve nor a listed point, as the system
// words it: one line of shown text (UTF-8, numbers as shown), which readers
// hear through the spoken form.
struct DrawnItem {
  std::string text;
  std::size_t run = 0;
};

struct AreaContent {
  std::vector<PlottedCurve> curves;  // in the order drawn
  std::vector<ListedPoint> points;   // in the order listed
  std::vector<DrawnItem> items;      // in the order drawn
  // The run that drew last: the curves and points of this run are the
  // latest drawing.
  std::size_t LastRun() const;
  // The first curve with points of the latest run that drew one (the
  // function itself, where a run draws its derivatives after it): its index
  // in `curves`, none without one. What the trace follows and the tone plays.
  std::optional<std::size_t> LatestCurve() const;
};

// Into the current area (nothing without one), during the run under way.
void RecordCurve(std::string name, const WorldToPixel& map, std::vector<double> x,
                 std::vector<double> y);
void RecordPoint(double x, double y, PointKind kind);
void RecordItem(std::string text);

// The content of the picture the screen shows: empty before any, and after
// an area that was never drawn on.
const AreaContent& ScreenContent();
// The content of the current area (what the next screen update brings).
const AreaContent* CurrentContent();

}  // namespace kit
