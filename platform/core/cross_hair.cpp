// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's cross-hair over the screen's picture.
#include "platform/core/cross_hair.h"

#include <algorithm>

#include "platform/core/core.h"
#include "platform/core/keyboard.h"
#include "platform/core/spoken_form.h"
#include "platform/core/system.h"

namespace kit {

std::optional<CrossHair::Point> CrossHair::At() {
  const Picture* screen = ScreenPicture();
  if (!screen) return std::nullopt;
  if (x_ < 0 || x_ >= screen->Width() || y_ < 0 || y_ >= screen->Height()) {
    // The middle pixel: (475, 310) of 950 by 620.
    x_ = screen->Width() / 2;
    y_ = screen->Height() / 2;
  }
  return Point{x_, y_};
}

void CrossHair::Move(Key arrow, int modifiers) {
  if (!At()) return;
  const int step = (modifiers & kShift) ? kCrossHairFastStep : 1;
  int dx = 0, dy = 0;
  switch (arrow) {
    case Key::Left: dx = -step; break;
    case Key::Right: dx = step; break;
    case Key::Up: dy = -step; break;
    case Key::Down: dy = step; break;
    default: return;
  }
  const Picture* screen = ScreenPicture();
  x_ = std::clamp(x_ + dx, 0, screen->Width() - 1);
  y_ = std::clamp(y_ + dy, 0, screen->Height() - 1);
}

bool CrossHair::Click() {
  const std::optional<Point> at = At();
  return at && PostClick(ScreenX() + at->x, ScreenY() + at->y);
}

std::string CrossHair::Said(const SystemDescription& system) {
  const std::optional<Point> at = At();
  if (!at || !system.pointAt) return {};
  return SpokenRow(system.pointAt(ScreenX() + at->x, ScreenY() + at->y), system);
}

}  // namespace kit
