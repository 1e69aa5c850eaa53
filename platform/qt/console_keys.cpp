// SPDX-License-Identifier: GPL-3.0-or-later
// The console's keys as Qt names them, handed to the core.
#include "platform/qt/console_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/core/core.h"
#include "platform/core/cp1252.h"

namespace qtfront {

namespace {

std::optional<kit::LineKey> LineKeyOf(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Backspace: return kit::LineKey::Backspace;
    case Qt::Key_Delete: return kit::LineKey::Delete;
    case Qt::Key_Left: return kit::LineKey::Left;
    case Qt::Key_Right: return kit::LineKey::Right;
    case Qt::Key_Home: return kit::LineKey::Home;
    case Qt::Key_End: return kit::LineKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kit::LineKey::Enter;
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
  if (const std::optional<kit::LineKey> lineKey = LineKeyOf(key)) {
    kit::ConsoleLineKey(*lineKey);
    return true;
  }
  const QString text = key->text();
  if (text.isEmpty()) return false;
  for (char32_t code : text.toUcs4()) {
    const int byte = kit::UnicodeToCp1252(code);
    if (byte >= 0) kit::ConsoleKey(static_cast<std::uint8_t>(byte));
  }
  return true;
}

}  // namespace qtfront
