// SPDX-License-Identifier: GPL-3.0-or-later
// What a graphic area's picture shows, in numbers. Recording marks nothing
// for the screen: the curve is drawn in the same stretch without a wait, and
// the screen takes picture and content together.
#include "platform/core/area_content.h"

#include <algorithm>

#include "platform/core/kit_state.h"
#include "platform/core/session_record.h"

namespace kit {

std::size_t AreaContent::LastRun() const {
  std::size_t run = 0;
  for (const PlottedCurve& c : curves) run = std::max(run, c.run);
  for (const ListedPoint& p : points) run = std::max(run, p.run);
  for (const DrawnItem& i : items) run = std::max(run, i.run);
  return run;
}

std::optional<std::size_t> AreaContent::LatestCurve() const {
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (curves[i].x.empty()) continue;
    if (!first || curves[i].run > curves[*first].run) first = i;
  }
  return first;
}

void RecordCurve(std::string name, const WorldToPixel& map, std::vector<double> x,
                 std::vector<double> y) {
  Area* area = CurrentArea();
  if (area == nullptr || State().halted) return;
  y.resize(x.size());
  area->content.curves.push_back(
      PlottedCurve{std::move(name), Record().sections.size(), map, std::move(x), std::move(y)});
}

void RecordPoint(double x, double y, PointKind kind) {
  Area* area = CurrentArea();
  if (area == nullptr || State().halted) return;
  area->content.points.push_back(ListedPoint{x, y, kind, Record().sections.size()});
}

void RecordItem(std::string text) {
  Area* area = CurrentArea();
  if (area == nullptr || State().halted) return;
  area->content.items.push_back(DrawnItem{std::move(text), Record().sections.size()});
}

const AreaContent& ScreenContent() { return State().screenContent; }

const AreaContent* CurrentContent() {
  const Area* area = CurrentArea();
  return area == nullptr ? nullptr : &area->content;
}

}  // namespace kit
