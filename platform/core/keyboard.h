// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's rules, one set for the window and the page: the order in
// which Tab visits the panel, and where a key goes from what has the focus:
// to the console while it takes keys, to the focused control's own use, or
// to the toolkit.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/keys.h"

namespace kit {

struct Form;
struct SystemDescription;

// A stop of the Tab order: a control by its index in the form, or the
// drawing area.
constexpr int kFocusArea = -1;

// The order in which Tab visits the panel: the controls of the system's tab
// order, the terminals in the order readers meet them, the drawing area, and
// the console last; any other button, up-down control or terminal follows.
std::vector<int> FocusOrder(const Form& form, const SystemDescription& system);

// What has the keyboard focus, as keys see it.
enum class Focus { kSelector, kUpDown, kButton, kTerminal, kConsole, kArea, kOther };
// The focus at a stop (a control's index, or kFocusArea); kOther for any
// other number.
Focus FocusOf(const Form& form, const SystemDescription& system, int stop);

// Modifier keys held with a key; kAlt stands for Alt and Meta alike.
enum KeyModifier : int { kShift = 1, kControl = 2, kAlt = 4 };
inline constexpr std::pair<const char*, int> kKeyModifierNames[] = {
    {"shift", kShift}, {"control", kControl}, {"alt", kAlt}};

// A key press as a front end names it.
struct KeyPress {
  std::optional<Key> key;  // one of the named keys, or none
  bool text = false;       // it types printable text (a character key)
  bool paste = false;      // the toolkit's paste command (Ctrl+V, Shift+Insert)
  int modifiers = 0;       // KeyModifier bits
  char32_t character = 0;  // the character it types first, where it types text
};

// What a key press does.
enum class KeyAction {
  kNone,        // nothing of the system's: the toolkit does what it does with it
  kConsole,     // into the console's line (ConsoleKey, ConsoleType, ConsolePaste);
                // the console takes the focus
  kStepUp,      // the up-down control's number, by one (StepControl)
  kStepDown,
  kPressStart,  // the system's START button
  kPress,       // the focused button
  kRowUp,       // a terminal's reading row moves by one
  kRowDown,
  kPageUp,      // a terminal scrolls by a page
  kPageDown,
  kFirstRow,    // a terminal goes to its first or its last row
  kLastRow,
  kCrossHair,   // the drawing area's cross-hair moves or traces (CrossHair::Move)
  kClick,       // the cross-hair clicks (CrossHair::Click)
  kTone,        // the screen's curve plays as a tone (ScreenTone)
};

// Every action by its name, for front ends that take the numbers as data.
inline constexpr std::pair<const char*, KeyAction> kKeyActionNames[] = {
    {"none", KeyAction::kNone},           {"console", KeyAction::kConsole},
    {"stepUp", KeyAction::kStepUp},       {"stepDown", KeyAction::kStepDown},
    {"pressStart", KeyAction::kPressStart}, {"press", KeyAction::kPress},
    {"rowUp", KeyAction::kRowUp},         {"rowDown", KeyAction::kRowDown},
    {"pageUp", KeyAction::kPageUp},       {"pageDown", KeyAction::kPageDown},
    {"firstRow", KeyAction::kFirstRow},   {"lastRow", KeyAction::kLastRow},
    {"crossHair", KeyAction::kCrossHair}, {"click", KeyAction::kClick},
    {"tone", KeyAction::kTone},
};

// Where the press goes from `focus`, now: while the console takes keys
// (ConsoleTakesKeys) the answer's keys go to it from anywhere, except the
// keys a terminal reads with and those of the drawing area (the
// cross-hair's, and the space bar, which plays the curve).
KeyAction KeyTarget(Focus focus, const KeyPress& press);

}  // namespace kit
