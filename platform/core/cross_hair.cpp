// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's cross-hair over the screen's picture.
#include "platform/core/cross_hair.h"

#include <algorithm>

#include "platform/core/core.h"
#include "platform/core/keyboard.h"
#include "platform/core/spoken_form.h"
#include "platform/core/system.h"

namespace kit {

// Keeps one pixel position over the screen's picture, set either by the curve trace or by the
// arrow keys. Move, Click and Said each begin with At, which recentres a position outside the
// picture and, while tracing, copies the traced pixel into x_ and y_. Tracing asks trace_ about
// the drawing on each call, so a new drawing undoes an earlier Escape.
std::optional<CrossHair::Point> CrossHair::At() {
  const Picture* screen = ScreenPicture();
  if (!screen) return std::nullopt;
  // The starting -1 fails this test too. It comes before Tracing because Follow takes up a new
  // drawing at the point nearest column x_.
  if (x_ < 0 || x_ >= screen->Width() || y_ < 0 || y_ >= screen->Height()) {
    // The middle pixel: (475, 310) of 950 by 620.
    x_ = screen->Width() / 2;
    y_ = screen->Height() / 2;
  }
  if (Tracing()) {
    // Where it traces is where it stands once freed.
    const CurveTrace::Pixel at = trace_.At(screen->Width(), screen->Height());
    x_ = at.x;
    y_ = at.y;
  }
  return Point{x_, y_};
}

bool CrossHair::Tracing() {
  switch (trace_.Follow(x_)) {
    case CurveTrace::Drawing::kNone: return false;
    case CurveTrace::Drawing::kNew: free_ = freed_ = false; break;
    case CurveTrace::Drawing::kSame: break;
  }
  return !free_;
}

void CrossHair::Move(Key key, int modifiers) {
  // Called for its effect as well: x_ and y_ now hold the traced pixel, so Escape frees the
  // cross-hair there.
  if (!At()) return;
  if (key == Key::Escape) {
    if (trace_.Follow(x_) == CurveTrace::Drawing::kNone) return;
    free_ = !free_;
    freed_ = free_;
    if (!free_) trace_.Restart(x_);
    return;
  }
  if (Tracing()) {
    trace_.Key(key, modifiers);
    return;
  }
  const int step = (modifiers & kShift) ? kCrossHairFastStep : 1;
  int dx = 0, dy = 0;
  switch (key) {
    case Key::Left: dx = -step; break;
    case Key::Right: dx = step; break;
    case Key::Up: dy = -step; break;
    case Key::Down: dy = step; break;
    default: return;
  }
  const Picture* screen = ScreenPicture();
  // With x_ at 5, Shift and Left give -5, which is held at 0.
  x_ = std::clamp(x_ + dx, 0, screen->Width() - 1);
  y_ = std::clamp(y_ + dy, 0, screen->Height() - 1);
}

bool CrossHair::Click() {
  const std::optional<Point> at = At();
  return at && PostClick(ScreenX() + at->x, ScreenY() + at->y);
}

std::string CrossHair::Said(const SystemDescription& system) {
  const std::optional<Point> at = At();
  if (!at) return {};
  if (Tracing()) {
    const Picture* screen = ScreenPicture();
    return trace_.Said(system, screen->Width(), screen->Height());
  }
  if (!system.pointAt) return {};
  std::string said = SpokenRow(system.pointAt(ScreenX() + at->x, ScreenY() + at->y), system);
  if (freed_) said = std::string(system.texts[Text::traceFree]) + (said.empty() ? "" : ", ") + said;
  // Cleared once told, so the next call gives the point alone.
  freed_ = false;
  return said;
}

}  // namespace kit
