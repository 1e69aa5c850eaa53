// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing the screen's drawing by keys. A listed point seldom falls on a
// point of the table; jumping to it shows it where the report has it, and
// the steps go on from the table's points beside it.
#include "platform/core/curve_trace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/area_content.h"
#include "platform/core/convert.h"
#include "platform/core/keyboard.h"
#include "platform/core/printf.h"
#include "platform/core/spoken_form.h"
#include "platform/core/system.h"

namespace kit {

namespace {

// What Said tells before the point.
enum News : unsigned {
  kCurveTakenUp = 1,  // its name
  kNoFurther = 2,     // PageUp/PageDown found no listed point that way
  kNoPoints = 4,      // ... the report lists none on this curve
};

// A listed point as the trace stops at it: the points listed at one place
// (a zero that is an inflection too) are one stop, named by every kind.
struct Stop {
  double x, y;
  bool onCurve;  // a point of the curve, not a data point beside it
  std::vector<PointKind> kinds;
};

bool OnCurve(PointKind kind) { return kind != PointKind::kData; }

// Two x lie at one place when they differ by less than a hundredth of the
// table's step: the rounding of a table built by repeated addition, or of a
// zero found numerically, does not make two places of one.
double Closeness(const PlottedCurve& c) {
  if (c.x.size() < 2) return 0;
  return (c.x.back() - c.x.front()) / static_cast<double>(c.x.size() - 1) / 100;
}

// The listed points of `run`, in the order of x, one stop for each place.
std::vector<Stop> Stops(const AreaContent& content, std::size_t run, double closeness) {
  std::vector<Stop> stops;
  for (const ListedPoint& p : content.points) {
    if (p.run == run) stops.push_back(Stop{p.x, p.y, OnCurve(p.kind), {p.kind}});
  }
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return a.x < b.x; });
  std::vector<Stop> merged;
  for (Stop& s : stops) {
    if (!merged.empty()) {
      Stop& last = merged.back();
      const bool samePlace = std::fabs(s.x - last.x) <= closeness;
      // Points of the curve at one place are one point; data points only
      // where they are the same pair.
      if (samePlace && s.onCurve == last.onCurve && (s.onCurve || s.y == last.y)) {
        if (std::find(last.kinds.begin(), last.kinds.end(), s.kinds[0]) == last.kinds.end()) {
          last.kinds.push_back(s.kinds[0]);
        }
        continue;
      }
    }
    merged.push_back(std::move(s));
  }
  return merged;
}

// The table's point nearest x (the first of two as near).
std::size_t Nearest(const PlottedCurve& c, double x) {
  const auto after = std::lower_bound(c.x.begin(), c.x.end(), x);
  std::size_t i = static_cast<std::size_t>(after - c.x.begin());
  if (i == c.x.size()) return i - 1;
  if (i > 0 && x - c.x[i - 1] <= c.x[i] - x) --i;
  return i;
}

// A value in spoken form, as the report prints it: a listed point as the
// reports list their points (%g), a point of the table to the six decimals
// the value tables print, without the zeros that end them (a table built by
// repeated addition has -3.7e-14 where it lists 0).
std::string SpokenValue(double v, bool listed, const SystemDescription& system) {
  if (std::isnan(v)) return SpokenRow("nan", system);  // no number, whatever its sign bit
  if (listed) return SpokenRow(Formatted("%g", v), system);
  std::string text = Formatted("%f", v);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return SpokenRow(text, system);
}

Text KindText(PointKind kind) {
  switch (kind) {
    case PointKind::kZero: return Text::traceZero;
    case PointKind::kMaximum: return Text::traceMaximum;
    case PointKind::kMinimum: return Text::traceMinimum;
    case PointKind::kInflection: return Text::traceInflection;
    case PointKind::kData: break;
  }
  return Text::traceData;
}

}  // namespace

bool ScreenHoldsCurve() { return ScreenContent().LatestCurve().has_value(); }

CurveTrace::Drawing CurveTrace::Follow(int column) {
  const AreaContent& content = ScreenContent();
  const std::optional<std::size_t> first = content.LatestCurve();
  if (!first) {
    held_ = false;
    return Drawing::kNone;
  }
  // A drawing is told by its run and the content's size: a run that draws
  // again (a second scale) adds to the content.
  const std::size_t run = content.curves[*first].run;
  if (held_ && run == run_ && content.curves.size() == curves_ &&
      content.points.size() == points_) {
    return Drawing::kSame;
  }
  held_ = true;
  run_ = run;
  curves_ = content.curves.size();
  points_ = content.points.size();
  Restart(column);
  return Drawing::kNew;
}

void CurveTrace::Restart(int column) {
  const AreaContent& content = ScreenContent();
  const std::optional<std::size_t> first = content.LatestCurve();
  if (!first) return;
  curve_ = *first;
  stop_.reset();
  const PlottedCurve& c = content.curves[curve_];
  at_ = 0;
  double best = INFINITY;
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    const double distance = std::fabs(c.map.Column(c.x[i]) - column);
    if (distance < best) {
      best = distance;
      at_ = i;
    }
  }
  news_ = kCurveTakenUp;
}

const PlottedCurve& CurveTrace::Curve() const { return ScreenContent().curves.at(curve_); }

double CurveTrace::X() const {
  if (stop_) {
    const PlottedCurve& c = Curve();
    return Stops(ScreenContent(), run_, Closeness(c)).at(*stop_).x;
  }
  return Curve().x.at(at_);
}

double CurveTrace::Y() const {
  if (stop_) {
    const PlottedCurve& c = Curve();
    return Stops(ScreenContent(), run_, Closeness(c)).at(*stop_).y;
  }
  return Curve().y.at(at_);
}

void CurveTrace::Key(kit::Key key, int modifiers) {
  if (!held_) return;
  const PlottedCurve& c = Curve();
  const std::size_t last = c.x.size() - 1;
  std::size_t steps = (modifiers & kShift) ? kTraceFastSteps : 1;
  switch (key) {
    case Key::Left:
    case Key::Right: {
      const bool right = key == Key::Right;
      std::size_t from = at_;
      if (stop_) {
        // From a listed point the first step goes to the first of the
        // table's points on that side (one at its place does not count).
        const double x = X();
        const double near = Closeness(c);
        if (right) {
          const auto next = std::upper_bound(c.x.begin(), c.x.end(), x + near);
          if (next == c.x.end()) return;
          from = static_cast<std::size_t>(next - c.x.begin());
        } else {
          const auto next = std::lower_bound(c.x.begin(), c.x.end(), x - near);
          if (next == c.x.begin()) return;
          from = static_cast<std::size_t>(next - c.x.begin()) - 1;
        }
        stop_.reset();
        --steps;
      }
      at_ = right ? std::min(from + steps, last) : (from > steps ? from - steps : 0);
      return;
    }
    case Key::Home:
    case Key::End:
      stop_.reset();
      at_ = key == Key::Home ? 0 : last;
      return;
    case Key::PageUp: return Jump(-1);
    case Key::PageDown: return Jump(1);
    case Key::Up: return Switch(-1);
    case Key::Down: return Switch(1);
    default: return;
  }
}

void CurveTrace::Jump(int direction) {
  const AreaContent& content = ScreenContent();
  const std::optional<std::size_t> first = content.LatestCurve();
  if (!first || curve_ != *first) {
    news_ |= kNoPoints;
    return;
  }
  const PlottedCurve& c = Curve();
  const double near = Closeness(c);
  const std::vector<Stop> stops = Stops(content, run_, near);
  if (stops.empty()) {
    news_ |= kNoPoints;
    return;
  }
  std::optional<std::size_t> to;
  if (stop_) {
    if (direction > 0 && *stop_ + 1 < stops.size()) to = *stop_ + 1;
    if (direction < 0 && *stop_ > 0) to = *stop_ - 1;
  } else {
    // From a point of the table: the next place on that side; a data point
    // at this very place is one too, a point of the curve here is this one.
    const double x = c.x.at(at_);
    for (std::size_t k = 0; k < stops.size(); ++k) {
      const std::size_t i = direction > 0 ? k : stops.size() - 1 - k;
      const Stop& s = stops[i];
      const bool here = std::fabs(s.x - x) <= near;
      const bool beyond = direction > 0 ? s.x > x + near : s.x < x - near;
      if (beyond || (here && !s.onCurve)) {
        to = i;
        break;
      }
    }
  }
  if (!to) {
    news_ |= kNoFurther;
    return;
  }
  stop_ = to;
  at_ = Nearest(c, stops[*to].x);
}

void CurveTrace::Switch(int direction) {
  const AreaContent& content = ScreenContent();
  std::vector<std::size_t> drawn;
  for (std::size_t i = 0; i < content.curves.size(); ++i) {
    if (content.curves[i].run == run_ && !content.curves[i].x.empty()) drawn.push_back(i);
  }
  const auto here = std::find(drawn.begin(), drawn.end(), curve_);
  // A drawing of one curve stays where it is, on a listed point too.
  if (here == drawn.end() || drawn.size() < 2) return;
  const std::size_t n = drawn.size();
  const std::size_t k = static_cast<std::size_t>(here - drawn.begin());
  const double x = X();
  curve_ = drawn[(k + (direction > 0 ? 1 : n - 1)) % n];
  stop_.reset();
  at_ = Nearest(Curve(), x);
  news_ |= kCurveTakenUp;
}

CurveTrace::Pixel CurveTrace::Unclamped() const {
  const WorldToPixel& map = Curve().map;
  const double y = Y();
  const int column = TruncToInt(map.Column(X()));
  // A value that is no number is drawn nowhere: the cross-hair stays on
  // the x axis.
  const int row = TruncToInt(std::isnan(y) ? map.originY : map.Row(y));
  return Pixel{column, row};
}

CurveTrace::Pixel CurveTrace::At(int width, int height) const {
  const Pixel at = Unclamped();
  return Pixel{std::clamp(at.x, 0, width - 1), std::clamp(at.y, 0, height - 1)};
}

std::string CurveTrace::Said(const SystemDescription& system, int width, int height) {
  if (!held_) return {};
  const Texts& texts = system.texts;
  const PlottedCurve& c = Curve();
  std::vector<std::string> parts;
  if (news_ & kCurveTakenUp) {
    parts.push_back(Filled(texts[Text::traceCurve], "%1", SpokenRow(c.name, system)));
  }
  if (news_ & kNoPoints) parts.emplace_back(texts[Text::traceNoPoints]);
  if (news_ & kNoFurther) parts.emplace_back(texts[Text::traceNoFurther]);
  news_ = 0;
  const double x = X(), y = Y();
  const bool listed = stop_.has_value();
  parts.push_back(std::string(texts[Text::axisX]) + " " + SpokenValue(x, listed, system));
  parts.push_back(std::string(texts[Text::axisY]) + " " + SpokenValue(y, listed, system));
  // What the report lists here: the stop, or the curve's listed points at
  // the place of this point of the table.
  const std::optional<std::size_t> first = ScreenContent().LatestCurve();
  if (first && curve_ == *first) {
    const double near = Closeness(c);
    const std::vector<Stop> stops = Stops(ScreenContent(), run_, near);
    for (std::size_t k = 0; k < stops.size(); ++k) {
      const Stop& s = stops[k];
      const bool named = stop_ ? k == *stop_ : s.onCurve && std::fabs(s.x - x) <= near;
      if (!named) continue;
      for (PointKind kind : s.kinds) parts.emplace_back(texts[KindText(kind)]);
    }
  }
  // Off the picture: where the system would draw it.
  const Pixel at = Unclamped();
  if (at.x < 0 || at.x >= width) {
    parts.emplace_back(texts[Text::traceBeside]);
  } else if (!std::isnan(y) && at.y < 0) {
    parts.emplace_back(texts[Text::traceAbove]);
  } else if (!std::isnan(y) && at.y >= height) {
    parts.emplace_back(texts[Text::traceBelow]);
  }
  if (!stop_ && at_ == 0) {
    parts.emplace_back(texts[Text::traceFirst]);
  } else if (!stop_ && at_ + 1 == c.x.size()) {
    parts.emplace_back(texts[Text::traceLast]);
  }
  std::string said;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    said += (said.empty() ? "" : ", ") + part;
  }
  return said;
}

}  // namespace kit
