// Console line editing and the conversion of typed lines to numbers.
#include "platform/core/console.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <utility>

namespace kit {

bool ConsoleLine::Key(std::uint8_t ch) {
  // 127 is DEL, sent by the Delete key: a control character like those below 32.
  if (ch < 32 || ch == 127 || ch > 254) return false;
  if (text_.size() >= static_cast<std::size_t>(kConsoleLineMax)) return false;
  text_.push_back(static_cast<char>(ch));
  return true;
}

bool ConsoleLine::Backspace() {
  if (text_.empty()) return false;
  text_.pop_back();
  return true;
}

std::string ConsoleLine::Take() {
  std::string text = std::move(text_);
  text_.clear();
  return text;
}

namespace {

// White space of the "C" locale.
bool IsSpaceC(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

locale_t ClassicLocale() {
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
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative) return magnitude >= kLimit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

double ParseRealC(std::string_view text) {
  const std::string terminated(text);  // strtod needs a terminated string
  const locale_t locale = ClassicLocale();
  if (locale == static_cast<locale_t>(nullptr)) return std::strtod(terminated.c_str(), nullptr);
  return strtod_l(terminated.c_str(), nullptr, locale);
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
  return at + 1 < text.size() && text[at] == ',' && text[at + 1] >= '0' && text[at + 1] <= '9';
}

}  // namespace kit
