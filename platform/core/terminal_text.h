// SPDX-License-Identifier: GPL-3.0-or-later
// What a terminal says, for everything that reads it rather than looks at
// it: copying, the replay's files, screen readers, a record of the session.
// The text is the kept rows as shown (trailing blanks removed) joined by
// "\n", in UTF-8. Places in it are counted in characters (one per cell) of
// all the text the terminal ever showed, so they keep their meaning while old
// rows leave the scroll-back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/terminal.h"

namespace kit {

// The kept rows as shown, joined by "\n".
std::string TerminalText(const Terminal& terminal);

// The text from `from` up to `to` (from <= to), as shown: each row's part
// without its trailing blanks, rows joined by "\n". Rows that are no longer
// kept are left out.
std::string TextBetween(const Terminal& terminal, TextPlace from, TextPlace to);

// Offsets in the kept rows' text (TerminalText), in characters: where kept
// row `index` begins (`index` kept within 0 to RowCount(), so the count of
// rows gives the text's length plus one), and the kept row that holds
// `offset` (the last for an offset past the end).
int RowStart(const Terminal& terminal, int index);
int RowAt(const Terminal& terminal, int offset);

// What changed in a terminal's text after a revision: the text from the first
// place changed on. Whoever holds the text as it was at `since` keeps its
// first `from` characters (counted from the terminal's first text) and
// appends `text`. `from` lies at the end of what they hold when text was only
// added, before it when the change rewrote some (the console's line being
// edited, say), and past it when rows they never got have left the
// scroll-back: then it is where the kept text begins.
struct TextChange {
  std::uint64_t revision;  // the terminal's revision now: the next `since`
  long long from;
  std::string text;
};
TextChange TextSince(const Terminal& terminal, std::uint64_t since);

}  // namespace kit
