// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's keys in the core's names, and the console's keys handed to the core.
#include "platform/qt/console_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "platform/core/core.h"

namespace qtfront {

namespace {

std::optional<kit::Key> KeyOf(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Backspace: return kit::Key::Backspace;
    case Qt::Key_Delete: return kit::Key::Delete;
    case Qt::Key_Left: return kit::Key::Left;
    case Qt::Key_Right: return kit::Key::Right;
    case Qt::Key_Home: return kit::Key::Home;
    case Qt::Key_End: return kit::Key::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kit::Key::Enter;
    case Qt::Key_Up: return kit::Key::Up;
    case Qt::Key_Down: return kit::Key::Down;
    case Qt::Key_PageUp: return kit::Key::PageUp;
    case Qt::Key_PageDown: return kit::Key::PageDown;
    case Qt::Key_Escape: return kit::Key::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

kit::KeyPress KeyPressOf(const QKeyEvent* key) {
  kit::KeyPress press;
  press.key = KeyOf(key);
  const QString text = key->text();
  press.text = !press.key && !text.isEmpty() &&
               std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
  if (press.text) press.character = text.toUcs4().value(0);
  press.paste = key->matches(QKeySequence::Paste);
  const Qt::KeyboardModifiers mods = key->modifiers();
  if (mods & Qt::ShiftModifier) press.modifiers |= kit::kShift;
  if (mods & Qt::ControlModifier) press.modifiers |= kit::kControl;
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) press.modifiers |= kit::kAlt;
  return press;
}

bool TypeConsoleKey(const QKeyEvent* key) {
  if (const std::optional<kit::Key> lineKey = KeyOf(key)) {
    kit::ConsoleKey(*lineKey);
    return true;
  }
  const QString text = key->text();
  if (text.isEmpty()) return false;
  // A line break a key sends (Ctrl+M's CR) is a control character here,
  // which the line refuses, not an Enter.
  QString typed = text;
  typed.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  kit::ConsoleType(typed.toStdString());
  return true;
}

}  // namespace qtfront
