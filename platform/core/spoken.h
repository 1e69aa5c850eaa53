// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader should say as the system writes: the text written to
// the terminals, in the order it was written, read back through the
// terminals' text model. Front ends take it when they show the core's state
// (before every wait) and announce it; which terminals they announce, and
// how much of a long piece, the system's description says.
#pragma once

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
  bool answer;       // the line the pupil entered
};

// The text written since the last call, a piece per run of writes to one
// terminal, in the order written; pieces without text are left out. A row
// that wrapped reads on without a break. While a read waits for a line, the
// console's line being typed is left out (a screen reader speaks the keys
// itself); once entered, it is a piece of its own.
std::vector<SpokenText> TakeSpoken();

// A piece's rows in spoken form, a run of more than `rows` rows of one
// table (one RowShape) said in one sentence (`tableRows`: "%1" the count,
// "%2" and "%3" the first and last row); `rows` <= 0 says every row. Rows
// are parted by pauses; the result is one line.
std::string SpokenPiece(std::string_view text, int rows, std::string_view tableRows,
                        const SystemDescription& system);

// What a screen reader announces of the text written since the last call:
// one line in spoken form, empty when there is nothing to say. The pieces
// taken (TakeSpoken) of terminals whose voice announces them (SpokenPiece
// by its announcedRows); a piece that says again what the one before said
// (a title printed to two terminals) is said once. The entered line is not
// said again (the reader spoke its keys). After an answer, while the next
// read waits, what asks (a voice's `asks`) comes first: the question
// before what the answer brought. While a program run waits for an event,
// Text::programWaits says so, once for the wait; once runs have ended,
// Text::programEnded.
std::string TakeAnnouncement(const Form& form, const SystemDescription& system);

// True for the console while it is where the next answer goes: a read
// waits for it, or a program runs (its next question is on the way).
bool AnswerAwaited(const Terminal& terminal);

// What a screen reader reads in a terminal: its kept rows in spoken form,
// a row for a row (SpokenRows of TerminalText). The console reads as the
// line being typed, as typed, while an answer is awaited (its caret at the
// line's cursor), and as Text::noQuestion while none is: prompts and answers
// are announced, and its own rows only pile them up.
std::string ReaderText(const Terminal& terminal, const SystemDescription& system);
// The console's caret in its ReaderText while a read waits (0 otherwise).
int ReaderCaret(const Terminal& terminal);

// The kept row where a reader who comes to the terminal starts: the first
// row that shows anything of the newest piece of text taken (TakeSpoken)
// for it; the first such row of the terminal when nothing was taken.
int NewestRow(const Terminal& terminal);

// The selector's value as a reader hears it: the number it selects and,
// for a program, its name in spoken form (Text::selectorValue); and
// that name alone (empty for none).
std::string SelectorValueText(Form& form, const SystemDescription& system);
std::string SelectorValueName(Form& form, const SystemDescription& system);

// ---- Fed by the kit ----
// A write to `terminal` begins at `at` (a place of its text model). It
// continues the terminal's piece when the last write was to it too, unless
// `fresh` (an entered answer, `answer`, is a piece of its own, apart from
// its prompt and from what follows it).
void NoteWrite(const Terminal& terminal, TextPlace at, bool fresh = false, bool answer = false);
// While a read waits for a line on the console: where the typed line begins.
void NoteLineBegins(const Terminal& console, TextPlace at);
void NoteLineEnded();
// Forgets every piece (with the core's state).
void ResetSpoken();

}  // namespace kit
