// SPDX-License-Identifier: GPL-3.0-or-later
// The Tab order and the key rule.
#include "platform/core/keyboard.h"

#include <algorithm>
#include <string_view>

#include "platform/core/core.h"
#include "platform/core/system.h"

namespace kit {

namespace {

int IndexOf(const Form& form, std::string_view name) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].place.name == name) return static_cast<int>(i);
  }
  return -2;
}

bool TakesFocus(const Control& control) {
  using Kind = PlacedControl::Kind;
  const Kind kind = control.place.kind;
  return kind == Kind::Button || kind == Kind::UpDown || kind == Kind::Terminal;
}

}  // namespace

std::vector<int> FocusOrder(const Form& form, const SystemDescription& system) {
  std::vector<int> order;
  auto add = [&](int stop) {
    if (std::find(order.begin(), order.end(), stop) == order.end()) order.push_back(stop);
  };
  int console = -2;
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (IsConsole(form.controls[i].terminal.get())) console = static_cast<int>(i);
  }
  for (const char* name : system.controls.tabOrder) {
    const int i = IndexOf(form, name);
    if (i >= 0 && i != console && TakesFocus(form.controls[static_cast<std::size_t>(i)])) add(i);
  }
  for (const TerminalVoice& voice : system.voices) {
    const int i = IndexOf(form, voice.terminal);
    if (i >= 0 && i != console && form.controls[static_cast<std::size_t>(i)].terminal) add(i);
  }
  add(kFocusArea);
  if (console >= 0) add(console);
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (TakesFocus(form.controls[i])) add(static_cast<int>(i));
  }
  return order;
}

Focus FocusOf(const Form& form, const SystemDescription& system, int stop) {
  if (stop == kFocusArea) return Focus::kArea;
  if (stop < 0 || stop >= static_cast<int>(form.controls.size())) return Focus::kOther;
  const Control& control = form.controls[static_cast<std::size_t>(stop)];
  switch (control.place.kind) {
    case PlacedControl::Kind::UpDown:
      return control.place.name == system.controls.selector ? Focus::kSelector : Focus::kUpDown;
    case PlacedControl::Kind::Button: return Focus::kButton;
    case PlacedControl::Kind::Terminal:
      return IsConsole(control.terminal.get()) ? Focus::kConsole : Focus::kTerminal;
    default: return Focus::kOther;
  }
}

KeyAction KeyTarget(Focus focus, const KeyPress& press) {
  const bool shortcut = (press.modifiers & (kControl | kAlt)) != 0;
  const std::optional<Key> key = press.key;
  // The cross-hair's keys and the keys a terminal reads with stay where the
  // focus is, also while a question waits.
  if (focus == Focus::kArea && key && !shortcut) {
    switch (*key) {
      case Key::Left:
      case Key::Right:
      case Key::Up:
      case Key::Down:
      case Key::Home:
      case Key::End:
      case Key::PageUp:
      case Key::PageDown:
      case Key::Escape: return KeyAction::kCrossHair;
      case Key::Enter: return KeyAction::kClick;
      default: break;
    }
  }
  if (focus == Focus::kArea && !shortcut && press.text && press.character == U' ') {
    return KeyAction::kTone;
  }
  const bool terminal = focus == Focus::kTerminal || focus == Focus::kConsole;
  if (terminal && key && !(press.modifiers & kAlt)) {
    // Home and End edit the console's answer; with Ctrl, and in the other
    // terminals, they go to the first and the last row.
    const bool ends = focus == Focus::kTerminal || (press.modifiers & kControl);
    switch (*key) {
      case Key::Up: return KeyAction::kRowUp;
      case Key::Down: return KeyAction::kRowDown;
      case Key::PageUp: return KeyAction::kPageUp;
      case Key::PageDown: return KeyAction::kPageDown;
      case Key::Home:
        if (ends) return KeyAction::kFirstRow;
        break;
      case Key::End:
        if (ends) return KeyAction::kLastRow;
        break;
      case Key::Left:
      case Key::Right:
        // The reader's caret in the row, where the toolkit has one.
        if (focus == Focus::kTerminal) return KeyAction::kNone;
        break;
      default: break;
    }
  }
  // The answer's keys: text, the line's editing keys and Enter, a paste. A
  // key held with Ctrl or Alt is a shortcut.
  const bool answer = press.paste || (!shortcut && (press.text || (key && LineKey(*key))));
  if (answer && (focus == Focus::kConsole || ConsoleTakesKeys())) return KeyAction::kConsole;
  if (shortcut || !key) return KeyAction::kNone;
  switch (focus) {
    case Focus::kSelector:
      if (*key == Key::Enter) return KeyAction::kPressStart;
      [[fallthrough]];
    case Focus::kUpDown:
      if (*key == Key::Up) return KeyAction::kStepUp;
      if (*key == Key::Down) return KeyAction::kStepDown;
      return KeyAction::kNone;
    case Focus::kButton:
      return *key == Key::Enter && press.modifiers == 0 ? KeyAction::kPress : KeyAction::kNone;
    default: return KeyAction::kNone;
  }
}

}  // namespace kit
