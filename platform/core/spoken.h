// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader should say as the system writes: the text written to
// the terminals, in the order it was written, read back through the
// terminals' text model. Front ends take it when they show the core's state
// (before every wait) and announce it; which terminals they announce, and
// how much of a long piece, the system's description says.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/system.h"
#include "platform/core/terminal.h"

namespace kit {

struct SpokenText {
  const Terminal* terminal;
  std::string text;  // UTF-8; rows as shown, a row begun by "\n" on a line of its own
};

// The text written since the last call, a piece per run of writes to one
// terminal, in the order written; pieces without text are left out. A row
// that wrapped reads on without a break. While a read waits for a line, the
// console's line being typed is left out (a screen reader speaks the keys
// itself); once entered, it begins the console's next piece.
std::vector<SpokenText> TakeSpoken();

// A piece of more than `rows` rows as it is announced: `more` (UTF-8, "%1"
// standing for the number of rows left out) on a row of its own, then the
// last `rows` rows. `rows` <= 0 keeps every row.
std::string LastRows(std::string_view text, int rows, std::string_view more);

// The pieces taken (TakeSpoken) as a screen reader announces them, in the
// order written: a terminal's pieces as its voice asks (cut by LastRows
// after `more`), those of terminals without a voice or with
// announcedRows < 0 left out, and a piece that says again what the piece
// announced just before it said (a title printed to two terminals) left out.
std::vector<std::string> TakeAnnouncements(const Form& form, std::span<const TerminalVoice> voices,
                                           std::string_view more);

// ---- Fed by the kit ----
// A write to `terminal` begins at `at` (a place of its text model). It
// continues the terminal's piece when the last write was to it too, unless
// `fresh` (an entered answer is a piece of its own, apart from its prompt and
// from what follows it).
void NoteWrite(const Terminal& terminal, TextPlace at, bool fresh = false);
// While a read waits for a line on the console: where the typed line begins.
void NoteLineBegins(const Terminal& console, TextPlace at);
void NoteLineEnded();
// Forgets every piece (with the core's state).
void ResetSpoken();

}  // namespace kit
