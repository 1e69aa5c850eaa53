// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that front ends hand to the core, each by one name: the console's
// editing keys and Enter, and the reading, scrolling and cross-hair keys.
// Printable characters arrive as text, not as keys. The page numbers them as
// this enum does: its script takes the numbers from kKeyNames.
#pragma once

#include <utility>

namespace kit {

enum class Key : int {
  Backspace = 1,
  Delete,
  Left,
  Right,
  Home,
  End,
  Enter,
  Up,
  Down,
  PageUp,
  PageDown,
  Escape,
};
constexpr Key kLastKey = Key::Escape;  // the enum's last: numbers up to it name keys

// The keys that edit or enter the console's line.
constexpr bool LineKey(Key key) {
  switch (key) {
    case Key::Backspace:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
    case Key::Enter: return true;
    default: return false;
  }
}

// Every key by its name, for front ends that take the numbers as data.
inline constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Left", Key::Left},
    {"Right", Key::Right},         {"Home", Key::Home},     {"End", Key::End},
    {"Enter", Key::Enter},         {"Up", Key::Up},         {"Down", Key::Down},
    {"PageUp", Key::PageUp},       {"PageDown", Key::PageDown}, {"Escape", Key::Escape},
};

}  // namespace kit
