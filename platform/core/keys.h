// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that front ends hand to the core, each by one name: the console's
// editing keys and Enter, and the reading, scrolling and cross-hair keys.
// Printable characters arrive as text, not as keys. The page numbers them as
// this enum does (its constants are generated from it).
#pragma once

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
};

}  // namespace kit
