// SPDX-License-Identifier: GPL-3.0-or-later
// The console's keys as Qt names them, handed to the core.
#include "platform/qt/console_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "platform/core/core.h"

namespace qtfront {

namespace {

std::optional<kit::Key> LineKeyOf(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Backspace: return kit::Key::Backspace;
    case Qt::Key_Delete: return kit::Key::Delete;
    case Qt::Key_Left: return kit::Key::Left;
    case Qt::Key_Right: return kit::Key::Right;
    case Qt::Key_Home: return kit::Key::Home;
    case Qt::Key_End: return kit::Key::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kit::Key::Enter;
    default: return std::nullopt;
  }
}

}  // namespace

bool IsConsoleKey(const QKeyEvent* key) {
  if (LineKeyOf(key) || key->matches(QKeySequence::Paste)) return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
}

bool TypeConsoleKey(const QKeyEvent* key) {
  if (const std::optional<kit::Key> lineKey = LineKeyOf(key)) {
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
