// SPDX-License-Identifier: GPL-3.0-or-later
// Console line editing, the echo of the edited line, and the conversion of
// typed lines to numbers.
#include "platform/core/console.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <utility>

#include "platform/core/convert.h"
#include "platform/core/terminal.h"

namespace kit {

// Edits a typed line, echoes it on one terminal row and reads numbers from text whatever the
// process locale. ConsoleLine holds the bytes, the cursor and the scroll position, one byte to a
// cell, and keeps the cursor within the text. ConsoleEcho::Begin must run before Show or Commit,
// because both rebuild the row from what it saved. The number functions keep no state except the
// shared locale from ClassicLocale.
bool ConsoleLine::Insert(std::uint8_t ch) {
  // 127 is DEL, sent by the Delete key: a control character like those below 32.
  if (ch < 32 || ch == 127 || ch > 254) return false;
  if (text_.size() >= static_cast<std::size_t>(kConsoleLineMax)) return false;
  text_.insert(static_cast<std::size_t>(cursor_), 1, static_cast<char>(ch));
  ++cursor_;
  return true;
}

bool ConsoleLine::Backspace() {
  if (cursor_ == 0) return false;
  --cursor_;
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  return true;
}

bool ConsoleLine::Delete() {
  if (static_cast<std::size_t>(cursor_) == text_.size()) return false;
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  return true;
}

bool ConsoleLine::Move(Key key) {
  const int size = static_cast<int>(text_.size());
  int to = cursor_;
  switch (key) {
    case Key::Left:
      to = std::max(0, cursor_ - 1);
      break;
    case Key::Right:
      to = std::min(size, cursor_ + 1);
      break;
    case Key::Home:
      to = 0;
      break;
    case Key::End:
      to = size;
      break;
    default:
      return false;
  }
  if (to == cursor_) return false;
  cursor_ = to;
  return true;
}

std::string ConsoleLine::Take() {
  std::string text = std::move(text_);
  // A moved-from string has unspecified contents, so it is cleared explicitly.
  text_.clear();
  cursor_ = first_ = 0;
  return text;
}

// The text counts as one cell longer than it is, since the cursor may stand after the last
// character. With width 10, 20 characters and the cursor at 20, first_ becomes 11; moving back to
// 15 leaves it there, and cutting the text to 5 characters brings it to 0.
int ConsoleLine::Scroll(int width) {
  width = std::max(1, width);
  const int size = static_cast<int>(text_.size());
  // The cursor's cell in view: first <= cursor <= first + width - 1.
  first_ = std::clamp(first_, cursor_ - (width - 1), cursor_);
  // No cell left empty at the end while characters are hidden at the start.
  first_ = std::max(0, std::min(first_, size + 1 - width));
  return first_;
}

void ConsoleEcho::Begin(Terminal& terminal) {
  row_ = std::string(terminal.Row(terminal.CursorRow()));
  column_ = terminal.CursorColumn();
}

void ConsoleEcho::Show(Terminal& terminal, ConsoleLine& line) const {
  const std::string& text = line.Text();
  if (text.empty()) {
    terminal.ReplaceRow(row_, column_);
    return;
  }
  const int columns = terminal.Columns();
  int start = column_;
  // On 80 columns a prompt ending at column 75 leaves 5 cells, fewer than 8, so the line starts at
  // column 0. The min lets a terminal narrower than 8 cells keep column 0 without failing the
  // test.
  if (columns - start < std::min(kEchoMinCells, columns)) start = 0;
  const int first = line.Scroll(columns - start);
  std::string shown = row_.substr(0, static_cast<std::size_t>(start));
  // The saved row can be shorter than the prompt's column; blanks fill the gap so that the text
  // begins exactly at start.
  shown.resize(static_cast<std::size_t>(start), ' ');
  // Scroll keeps first at or below the cursor, hence within the text, as append requires.
  shown.append(text, static_cast<std::size_t>(first), static_cast<std::size_t>(columns - start));
  terminal.ReplaceRow(shown, start + line.Cursor() - first);
}

void ConsoleEcho::Commit(Terminal& terminal, std::string_view text) const {
  // Puts the prompt back first, since Show may have covered it or left only a scrolled part of the
  // line.
  terminal.ReplaceRow(row_, column_);
  terminal.Write(text);
}

namespace {

// White space of the "C" locale.
bool IsSpaceC(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

locale_t ClassicLocale() {
  // Created on the first call and kept for the life of the process, so callers must not free it.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

int ParseIntC(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpaceC(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate the magnitude, stopping to grow once it is past the range.
  constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT_MAX) + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The last step starts from at most 2^31, so the magnitude stays far inside 64 bits however
    // many digits follow.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  // INT_MIN is returned directly because its magnitude, 2^31, does not fit an int. Text without
  // digits gives 0.
  if (negative) return magnitude >= kLimit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

double ParseRealC(std::string_view text) {
  const std::string terminated(text);  // strtod needs a terminated string
  const locale_t locale = ClassicLocale();
  if (locale == static_cast<locale_t>(nullptr)) return std::strtod(terminated.c_str(), nullptr);
  return strtod_l(terminated.c_str(), nullptr, locale);
}

int StepUpDown(std::string_view field, int min, int max, int delta) {
  int value = TruncToInt(ParseRealC(field));
  // Clamping comes before the step: with a range of 0 to 10, "50" stepped down gives 9, and
  // stepped up stays 10.
  if (value < min) value = min;
  if (value > max) value = max;
  if (delta > 0 && value < max) ++value;
  if (delta < 0 && value > min) --value;
  return value;
}

bool StopsAtDecimalComma(std::string_view text) {
  const std::string terminated(text);
  const locale_t locale = ClassicLocale();
  char* end = nullptr;
  if (locale == static_cast<locale_t>(nullptr)) {
    std::strtod(terminated.c_str(), &end);
  } else {
    strtod_l(terminated.c_str(), &end, locale);
  }
  std::size_t at = static_cast<std::size_t>(end - terminated.c_str());
  if (at == 0) {
    // Nothing was read: the comma may follow the blanks and the sign.
    while (at < text.size() && IsSpaceC(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  }
  // For "1,5" reading stops at index 1, on the comma, and the 5 after it makes this true; "1," is
  // false as no digit follows.
  return at + 1 < text.size() && text[at] == ',' && text[at + 1] >= '0' && text[at + 1] <= '9';
}

}  // namespace kit
