// SPDX-License-Identifier: GPL-3.0-or-later
// Console input: line editing of typed answers, the echo of the line on the
// console terminal, and the conversion of typed lines to numbers, independent
// of the process locale.
#pragma once

#include <locale.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/keys.h"

namespace kit {

class Terminal;

constexpr int kConsoleLineMax = 255;

// The line being typed, with its cursor (0 to its length). Accepts the
// printable Windows-1252 bytes 32 to 254 except DEL (127), at most 255 of
// them.
class ConsoleLine {
 public:
  // Inserts the character at the cursor; true when it was taken.
  bool Insert(std::uint8_t ch);
  // Removes the character before the cursor; true when there was one.
  bool Backspace();
  // Removes the character at the cursor; true when there was one.
  bool Delete();
  // Moves the cursor by Left, Right, Home or End (other keys move
  // nothing); true when it moved.
  bool Move(Key key);
  const std::string& Text() const { return text_; }
  int Cursor() const { return cursor_; }
  // The text; the line is empty again.
  std::string Take();

  // The index of the first character shown in a field of `width` cells
  // (at least 1) that keeps the cursor's cell in view. The field scrolls only
  // as far as the cursor needs, and back when the text no longer fills it.
  int Scroll(int width);

 private:
  std::string text_;
  int cursor_ = 0;
  int first_ = 0;  // first character shown
};

// A prompt that leaves fewer cells than this on its row (and a narrower
// terminal than this) gives the edited line the whole row.
constexpr int kEchoMinCells = 8;

// The echo of a line being edited on the console terminal. While the line is
// edited the cursor row shows what the prompt left on it, then the part of
// the line around the cursor, with the terminal's cursor at the line's: the
// row never wraps. When the line has no room after the prompt
// (kEchoMinCells), it takes the whole row and the prompt is out of sight
// until the line is empty again. Commit writes the whole line after the
// prompt as typed text, so that the rows (and a log) hold what plain typing
// of the line would have left.
class ConsoleEcho {
 public:
  // Remembers the cursor row as the prompt left it.
  void Begin(Terminal& terminal);
  void Show(Terminal& terminal, ConsoleLine& line) const;
  void Commit(Terminal& terminal, std::string_view text) const;

 private:
  std::string row_;  // the cursor row as the prompt left it
  int column_ = 0;   // the cursor column the prompt left
};

// atoi semantics (leading white space, optional sign, decimal digits); values
// beyond the 32-bit range saturate instead of being undefined.
int ParseIntC(std::string_view text);
// atof semantics in the classic "C" locale, whatever the process locale.
double ParseRealC(std::string_view text);

// The up-down control's step: the field's number (read like atof, truncated)
// brought into min to max, then moved by one toward `delta`'s sign within
// that range.
int StepUpDown(std::string_view field, int min, int max, int delta);

// True when ParseRealC stops reading `text` at a comma followed by a digit
// ("1,5", ",5", "-2,25e3"): the typed number most likely has a decimal comma.
bool StopsAtDecimalComma(std::string_view text);

// The classic "C" locale, created once; null if it cannot be created.
locale_t ClassicLocale();

}  // namespace kit
