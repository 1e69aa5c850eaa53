// Console line editing with random keys, the echo of the line on a terminal
// (as the console read pairs them), and the conversion of entered lines.
//
// Input: byte 0 picks the terminal width, byte 1 its rows; every further byte
// is a key: 0x08 is Backspace, '\r' and '\n' are Enter, any other byte is
// offered to the line. The raw input is also converted as one long text.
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
    r = std::from_chars(rest.data() + 2, end, v, std::chars_format::hex);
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

// The echo of the line being typed ends the terminal: the last rows, joined,
// show exactly the line, and the cursor stands after it. Compared row by row
// from the end, without copies, as it runs after every key.
void CheckEcho(const kit::Terminal& terminal, std::string_view line) {
  const int last = terminal.CursorRow();
  FUZZ_CHECK(terminal.CursorColumn() == static_cast<int>(terminal.Row(last).size()),
             "cursor at column %d of a row of %zu characters", terminal.CursorColumn(),
             terminal.Row(last).size());
  std::size_t rest = line.size();  // characters of the line not yet found
  for (int row = last; row >= 0 && (row == last || rest > 0); --row) {
    const std::string_view shown = terminal.Row(row);
    FUZZ_CHECK(shown.size() <= rest && line.substr(rest - shown.size(), shown.size()) == shown,
               "row %d shows \"%s\", the line is \"%s\"", row, Escaped(shown).c_str(),
               Escaped(line).c_str());
    rest -= shown.size();
  }
  FUZZ_CHECK(rest == 0, "the terminal lacks the first %zu characters of \"%s\"", rest,
             Escaped(line).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool decimalComma = UseDecimalCommaLocale();
  static_cast<void>(decimalComma);

  // The whole input as one unterminated text of any length and bytes.
  CheckConversions(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size < 2) return 0;

  const int columns = 1 + data[0] % 64;
  // Enough rows that a whole line and the row before it stay kept: the echo
  // can only be erased while its rows are.
  const int rowsForLine = (kit::kConsoleLineMax + columns - 1) / columns + 1;
  kit::Terminal terminal(columns, 1 + data[1] % 4,
                         rowsForLine + data[1] / 4 % 8);

  kit::ConsoleLine line;
  std::string model;  // what the line must hold, by the documented rules
  for (std::size_t i = 2; i < size; ++i) {
    const std::uint8_t key = data[i];
    if (key == 0x08) {
      const bool removed = line.Backspace();
      FUZZ_CHECK(removed == !model.empty(), "Backspace returned %d on a line of %zu", removed,
                 model.size());
      if (removed) {
        model.pop_back();
        FUZZ_CHECK(terminal.EraseBack(), "the echo of a removed character was not erased");
      }
    } else if (key == '\r' || key == '\n') {
      const std::string entered = line.Take();
      FUZZ_CHECK(entered == model, "Take() gave \"%s\", typed \"%s\"", Escaped(entered).c_str(),
                 Escaped(model).c_str());
      FUZZ_CHECK(line.Text().empty(), "the line is not empty after Take()");
      model.clear();
      terminal.Write("\n");
      CheckConversions(entered);
    } else {
      // Printable: the bytes 32 to 254 but DEL.
      const bool printable = key >= 32 && key <= 254 && key != 127;
      const bool room = model.size() < static_cast<std::size_t>(kit::kConsoleLineMax);
      const bool taken = line.Key(key);
      FUZZ_CHECK(taken == (printable && room), "Key(0x%02x) returned %d on a line of %zu", key,
                 taken, model.size());
      if (taken) {
        model.push_back(static_cast<char>(key));
        const char byte = static_cast<char>(key);
        terminal.Write(std::string_view(&byte, 1));
      }
    }
    FUZZ_CHECK(line.Text().size() <= static_cast<std::size_t>(kit::kConsoleLineMax),
               "line of %zu characters", line.Text().size());
    FUZZ_CHECK(line.Text() == model, "line \"%s\", typed \"%s\"", Escaped(line.Text()).c_str(),
               Escaped(model).c_str());
    CheckEcho(terminal, line.Text());
  }
  CheckConversions(line.Text());
  return 0;
}
