// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a terminal's text as it changes, one rule
// for the window and the page: the edits that turn the text as readers were
// last told it into the text now (kit::ReaderText), each an insertion, an
// update (a part replaced) or a removal. Offsets count UTF-16 units, as the
// window's toolkit and the page count a text's characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

class Terminal;

struct TextEdit {
  enum class Kind { kInsert, kUpdate, kRemove };
  Kind kind;
  int at;               // where the edit begins, in UTF-16 units
  std::string removed;  // UTF-8: the text taken away there (empty for an insertion)
  std::string added;    // UTF-8: the text put there (empty for a removal)
  int removedUnits;     // the removed text's length in UTF-16 units
};

// The length of UTF-8 text in UTF-16 units.
int Utf16Units(std::string_view utf8);

class TextFollower {
 public:
  // Without a text told yet: the first Follow tells the whole text as an
  // insertion.
  TextFollower() = default;
  // Forgets what readers were told: the next Follow takes its text as told
  // and tells nothing (a reader that just came asks for the text itself).
  void Forget();
  // The edits from the text told to `now`, the reader text of `terminal`:
  // rows that left the scroll-back since leave the front of the text first
  // (not so the console's, whose reader text is its line); then what
  // differs from the first differing character on.
  std::vector<TextEdit> Follow(const Terminal& terminal, std::string_view now);
  // The text as readers were last told it.
  const std::string& Told() const { return told_; }

 private:
  std::string told_;
  long long dropped_ = 0;  // the terminal's dropped rows when told
  bool known_ = true;      // told_ is what readers hold
};

}  // namespace kit
