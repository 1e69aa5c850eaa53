// SPDX-License-Identifier: GPL-3.0-or-later
// The edits readers are told of a terminal's text.
#include "platform/core/text_follower.h"

#include "platform/core/core.h"
#include "platform/core/terminal.h"

namespace kit {

namespace {

// The length of a UTF-8 sequence from its first byte (a stray byte counts
// as one).
std::size_t SequenceLength(unsigned char first) {
  return first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
}

TextEdit MakeEdit(int at, std::string removed, std::string added) {
  const TextEdit::Kind kind = removed.empty() ? TextEdit::Kind::kInsert
                              : added.empty() ? TextEdit::Kind::kRemove
                                              : TextEdit::Kind::kUpdate;
  const int units = Utf16Units(removed);
  return TextEdit{kind, at, std::move(removed), std::move(added), units};
}

}  // namespace

int Utf16Units(std::string_view utf8) {
  int units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    units += length == 4 ? 2 : 1;  // beyond the BMP: a surrogate pair
    i += length;
  }
  return units;
}

void TextFollower::Forget() {
  told_.clear();
  known_ = false;
}

std::vector<TextEdit> TextFollower::Follow(const Terminal& terminal, std::string_view now) {
  std::vector<TextEdit> edits;
  const long long dropped = terminal.DroppedRows();
  if (!known_) {
    told_ = std::string(now);
    dropped_ = dropped;
    known_ = true;
    return edits;
  }
  if (!IsConsole(&terminal)) {
    // A row that left the scroll-back is a row of text gone from the front.
    std::size_t cut = 0;
    for (long long gone = dropped - dropped_; gone > 0 && cut < told_.size(); --gone) {
      const std::size_t end = told_.find('\n', cut);
      cut = end == std::string::npos ? told_.size() : end + 1;
    }
    if (cut > 0) {
      edits.push_back(MakeEdit(0, told_.substr(0, cut), ""));
      told_.erase(0, cut);
    }
  }
  dropped_ = dropped;
  if (now == told_) return edits;
  // From the first character that differs on, the text is new: the common
  // part ends on a character's first byte.
  std::size_t same = 0;
  while (same < told_.size() && same < now.size() && told_[same] == now[same]) ++same;
  while (same > 0 && (static_cast<unsigned char>(told_[same]) & 0xC0) == 0x80) --same;
  edits.push_back(MakeEdit(Utf16Units(std::string_view(told_).substr(0, same)), told_.substr(same),
                           std::string(now.substr(same))));
  told_ = std::string(now);
  return edits;
}

}  // namespace kit
