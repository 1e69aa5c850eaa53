// SPDX-License-Identifier: GPL-3.0-or-later
// Console line editing with random keys, the echo of the edited line on a
// terminal after a prompt (as the console read pairs them), and the
// conversion of entered lines.
//
// Input: byte 0 picks the terminal width; byte 1 its rows, its scroll-back
// and the lengths of the prompts. Every further byte is a key: 0x08 is
// Backspace, 0x04 Delete, 0x02 Left, 0x06 Right, 0x01 Home and 0x05 End (the
// Emacs control keys), '\r' and '\n' are Enter; any other byte is offered to
// the line. Each line is read after a prompt; the input's end ends the last
// read. The raw input is also converted as one long text.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "platform/core/console.h"
#include "platform/core/terminal.h"

namespace {

using fuzz::Escaped;

bool IsSpaceC(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A locale with a decimal comma for the whole process, when one is installed:
// the conversions must not notice it.
bool UseDecimalCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) return true;
  }
  return false;
}

// atoi semantics, saturated: strtoll in the classic locale, clamped to int.
int ReferenceInt(std::string_view text) {
  const std::string terminated(text);
  const long long v = strtoll_l(terminated.c_str(), nullptr, 10, kit::ClassicLocale());
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

struct Real {
  bool inRange = true;  // false: the number overflows or underflows a double
  double value = 0.0;
};

// atof semantics, derived independently of the C library: white space and a
// sign are skipped by hand, the number is read by std::from_chars (locale-free
// and correctly rounded, like glibc's strtod). No number reads as 0.
Real ReferenceReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpaceC(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view rest = text.substr(i);
  const char* const end = rest.data() + rest.size();
  double v = 0.0;
  std::from_chars_result r{rest.data(), std::errc::invalid_argument};
  const bool hex = rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X') &&
                   (IsHexDigit(rest[2]) || (rest[2] == '.' && rest.size() > 3 && IsHexDigit(rest[3])));
  if (hex) {
    // The number ends before a 'p' that no exponent follows. libstdc++'s
    // from_chars reads "p+-2" as the exponent -2; strtod stops at the 'p'.
    const char* digits = rest.data() + 2;
    const char* stop = digits;
    bool point = false;
    while (stop < end && (IsHexDigit(*stop) || (*stop == '.' && !point))) point |= *stop++ == '.';
    if (stop < end && (*stop == 'p' || *stop == 'P')) {
      const char* e = stop + 1;
      if (e < end && (*e == '+' || *e == '-')) ++e;
      if (e < end && *e >= '0' && *e <= '9') stop = end;
    }
    r = std::from_chars(digits, stop, v, std::chars_format::hex);
  } else if (!rest.empty() && rest[0] != '-') {  // from_chars would take a second sign
    r = std::from_chars(rest.data(), end, v, std::chars_format::general);
  }
  if (r.ec == std::errc::result_out_of_range) return {false, 0.0};
  if (r.ec != std::errc()) return {true, 0.0};
  return {true, negative ? -v : v};
}

void CheckConversions(std::string_view text) {
  const int integer = kit::ParseIntC(text);
  const int expectedInt = ReferenceInt(text);
  FUZZ_CHECK(integer == expectedInt, "ParseIntC(\"%s\") = %d, atoi semantics give %d",
             Escaped(text).c_str(), integer, expectedInt);

  const double real = kit::ParseRealC(text);
  const Real expected = ReferenceReal(text);
  if (!expected.inRange) {
    FUZZ_CHECK(std::isinf(real) || std::fabs(real) < DBL_MIN,
               "ParseRealC(\"%s\") = %.17g for a number out of range", Escaped(text).c_str(), real);
  } else if (std::isnan(expected.value)) {
    FUZZ_CHECK(std::isnan(real), "ParseRealC(\"%s\") = %.17g, expected NaN", Escaped(text).c_str(),
               real);
  } else {
    FUZZ_CHECK(real == expected.value, "ParseRealC(\"%s\") = %.17g, expected %.17g",
               Escaped(text).c_str(), real, expected.value);
  }
}

// What the console shows of the line during one read, checked against the
// rules of the echo: the prompt's part of the row kept, the line's part
// showing the cursor's cell, scrolled no further than the cursor needs.
class EchoCheck {
 public:
  // After the prompt was written.
  explicit EchoCheck(const kit::Terminal& terminal)
      : promptRow_(terminal.Row(terminal.CursorRow())),
        promptColumn_(terminal.CursorColumn()),
        rows_(terminal.RowCount()) {
    const int columns = terminal.Columns();
    // The line gets the room after the prompt, or the whole row when the
    // prompt leaves too little.
    start_ = columns - promptColumn_ >= std::min(kit::kEchoMinCells, columns) ? promptColumn_ : 0;
  }

  void Check(const kit::Terminal& terminal, const std::string& text, int cursor) {
    FUZZ_CHECK(terminal.RowCount() == rows_, "editing changed the row count from %d to %d", rows_,
               terminal.RowCount());
    const std::string_view row = terminal.Row(terminal.CursorRow());
    const int caret = terminal.CursorColumn();
    if (text.empty()) {
      FUZZ_CHECK(row == promptRow_ && caret == promptColumn_,
                 "an empty line shows \"%s\" with the caret at %d, the prompt left \"%s\" at %d",
                 Escaped(row).c_str(), caret, Escaped(promptRow_).c_str(), promptColumn_);
      return;
    }
    const int columns = terminal.Columns();
    const int width = columns - start_;
    const int size = static_cast<int>(text.size());
    FUZZ_CHECK(caret >= start_ && caret < columns, "caret at column %d, the field is %d to %d",
               caret, start_, columns - 1);
    const int first = cursor - (caret - start_);
    // The first characters the field may show with the cursor's cell in view
    // and no cell left empty at its end while characters are hidden before.
    const int lo = std::max(0, cursor - (width - 1));
    const int hi = std::min(cursor, std::max(0, size + 1 - width));
    FUZZ_CHECK(first >= lo && first <= hi, "the field shows from %d, allowed %d to %d", first, lo,
               hi);
    std::string expected = promptRow_.substr(0, static_cast<std::size_t>(start_));
    expected.resize(static_cast<std::size_t>(start_), ' ');
    expected.append(text, static_cast<std::size_t>(first), static_cast<std::size_t>(width));
    FUZZ_CHECK(row == expected, "the row shows \"%s\", expected \"%s\" (line \"%s\" from %d)",
               Escaped(row).c_str(), Escaped(expected).c_str(), Escaped(text).c_str(), first);
    // It scrolls only as far as needed.
    const int nearest = std::clamp(first_, lo, hi);
    FUZZ_CHECK(first == nearest, "the field moved from %d to %d, %d would do", first_, first,
               nearest);
    first_ = first;
  }

 private:
  std::string promptRow_;
  int promptColumn_;
  int rows_;
  int start_ = 0;
  int first_ = 0;  // first character shown last time
};

// The terminal's rows and cursor equal those of the reference.
void CheckSameRows(const kit::Terminal& terminal, const kit::Terminal& reference) {
  FUZZ_CHECK(terminal.RowCount() == reference.RowCount(), "%d rows, plain typing gives %d",
             terminal.RowCount(), reference.RowCount());
  for (int i = 0; i < terminal.RowCount(); ++i) {
    FUZZ_CHECK(terminal.Row(i) == reference.Row(i), "row %d is \"%s\", plain typing gives \"%s\"",
               i, Escaped(terminal.Row(i)).c_str(), Escaped(reference.Row(i)).c_str());
  }
  FUZZ_CHECK(terminal.CursorColumn() == reference.CursorColumn(),
             "cursor at column %d, plain typing leaves it at %d", terminal.CursorColumn(),
             reference.CursorColumn());
}

enum Key : std::uint8_t {
  kHome = 0x01,
  kLeft = 0x02,
  kDelete = 0x04,
  kEnd = 0x05,
  kRight = 0x06,
  kBackspace = 0x08,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool decimalComma = UseDecimalCommaLocale();
  static_cast<void>(decimalComma);

  // The whole input as one unterminated text of any length and bytes.
  CheckConversions(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size < 2) return 0;

  const int columns = 1 + data[0] % 64;
  const int lines = 1 + data[1] % 4;
  const int scrollback = data[1] / 4 % 8;
  // The console, and a terminal where the prompts and the entered lines are
  // written as plain text: after each read both must hold the same rows.
  kit::Terminal terminal(columns, lines, scrollback);
  kit::Terminal plain(columns, lines, scrollback);

  // Prompts of every length up to a little more than a row, on a fresh row
  // or after the previous answer.
  int reads = 0;
  auto prompt = [&] {
    std::string text = (reads + data[1]) % 3 == 0 ? "" : "\n";
    text.append(static_cast<std::size_t>((data[1] / 32 + 5 * reads) % (columns + 3)), 'p');
    ++reads;
    terminal.Write(text);
    plain.Write(text);
  };

  kit::ConsoleLine line;
  kit::ConsoleEcho echo;
  std::string model;  // what the line must hold, by the documented rules
  int cursor = 0;     // where its cursor must stand
  prompt();
  echo.Begin(terminal);
  EchoCheck shown(terminal);
  for (std::size_t i = 2; i < size; ++i) {
    const std::uint8_t key = data[i];
    bool changed = false;
    switch (key) {
      case kBackspace: {
        changed = line.Backspace();
        FUZZ_CHECK(changed == (cursor > 0), "Backspace returned %d with the cursor at %d", changed,
                   cursor);
        if (changed) model.erase(static_cast<std::size_t>(--cursor), 1);
        break;
      }
      case kDelete: {
        changed = line.Delete();
        const bool before = cursor < static_cast<int>(model.size());
        FUZZ_CHECK(changed == before, "Delete returned %d with the cursor at %d of %zu", changed,
                   cursor, model.size());
        if (changed) model.erase(static_cast<std::size_t>(cursor), 1);
        break;
      }
      case kLeft:
      case kRight:
      case kHome:
      case kEnd: {
        const int size = static_cast<int>(model.size());
        const int to = key == kLeft    ? std::max(0, cursor - 1)
                       : key == kRight ? std::min(size, cursor + 1)
                       : key == kHome  ? 0
                                       : size;
        const kit::Key move = key == kLeft    ? kit::Key::Left
                                     : key == kRight ? kit::Key::Right
                                     : key == kHome  ? kit::Key::Home
                                                     : kit::Key::End;
        changed = line.Move(move);
        FUZZ_CHECK(changed == (to != cursor), "a move from %d to %d returned %d", cursor, to,
                   changed);
        cursor = to;
        break;
      }
      case '\r':
      case '\n': {
        const std::string entered = line.Take();
        FUZZ_CHECK(entered == model, "Take() gave \"%s\", typed \"%s\"", Escaped(entered).c_str(),
                   Escaped(model).c_str());
        FUZZ_CHECK(line.Text().empty() && line.Cursor() == 0,
                   "the line is not empty after Take()");
        echo.Commit(terminal, entered);
        plain.Write(entered);
        CheckSameRows(terminal, plain);
        CheckConversions(entered);
        model.clear();
        cursor = 0;
        prompt();
        echo.Begin(terminal);
        shown = EchoCheck(terminal);
        continue;
      }
      default: {
        // Printable: the bytes 32 to 254 but DEL.
        const bool printable = key >= 32 && key <= 254 && key != 127;
        const bool room = model.size() < static_cast<std::size_t>(kit::kConsoleLineMax);
        changed = line.Insert(key);
        FUZZ_CHECK(changed == (printable && room), "Key(0x%02x) returned %d on a line of %zu", key,
                   changed, model.size());
        if (changed) model.insert(static_cast<std::size_t>(cursor++), 1, static_cast<char>(key));
      }
    }
    if (changed) echo.Show(terminal, line);
    FUZZ_CHECK(line.Text().size() <= static_cast<std::size_t>(kit::kConsoleLineMax),
               "line of %zu characters", line.Text().size());
    FUZZ_CHECK(line.Text() == model, "line \"%s\", typed \"%s\"", Escaped(line.Text()).c_str(),
               Escaped(model).c_str());
    FUZZ_CHECK(line.Cursor() == cursor, "cursor at %d, expected %d", line.Cursor(), cursor);
    shown.Check(terminal, model, cursor);
  }
  // The run ends during the read: the console keeps what was typed.
  echo.Commit(terminal, line.Text());
  plain.Write(model);
  CheckSameRows(terminal, plain);
  CheckConversions(line.Text());
  return 0;
}
