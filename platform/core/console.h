// Console input: line editing of typed answers and their conversion to
// numbers, independent of the process locale.
#pragma once

#include <locale.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

constexpr int kConsoleLineMax = 255;

// The line being typed. Accepts the printable Windows-1252 bytes 32 to 254
// except DEL (127), at most 255 of them.
class ConsoleLine {
 public:
  // True when the character was taken (and is to be echoed).
  bool Key(std::uint8_t ch);
  // True when a character was removed (and its echo is to be erased).
  bool Backspace();
  const std::string& Text() const { return text_; }
  std::string Take();

 private:
  std::string text_;
};

// atoi semantics (leading white space, optional sign, decimal digits); values
// beyond the 32-bit range saturate instead of being undefined.
int ParseIntC(std::string_view text);
// atof semantics in the classic "C" locale, whatever the process locale.
double ParseRealC(std::string_view text);

// True when ParseRealC stops reading `text` at a comma followed by a digit
// ("1,5", ",5", "-2,25e3"): the typed number most likely has a decimal comma.
bool StopsAtDecimalComma(std::string_view text);

// The classic "C" locale, created once; null if it cannot be created.
locale_t ClassicLocale();

}  // namespace kit
