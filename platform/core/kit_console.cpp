// SPDX-License-Identifier: GPL-3.0-or-later
// Console reads: the prompt, the line typed and edited while a read waits,
// keys typed ahead for the next read, and the conversion of the answer.
#include <string>
#include <string_view>

#include "platform/core/kit_state.h"
#include "platform/core/session_record.h"
#include "platform/core/spoken.h"
#include "platform/kit.h"

namespace kit {
namespace {

void ApplyKey(const TypedKey& typed);

// Writes the prompt and waits for a typed line; "" when the line is empty or
// the run ends before one is finished.
std::string ReadLine(const char* prompt) {
  Core& c = State();
  RecordQuestion(prompt);
  ConsolePrint("%s", prompt);
  if (!c.running) {
    RecordAnswer("", false);
    return "";
  }
  c.line.Take();
  TextPlace lineStart;
  if (c.console) {
    c.echo.Begin(*c.console);
    lineStart = c.console->CursorPlace();
    NoteLineBegins(*c.console, lineStart);
  }
  c.read = ReadState::kWaiting;
  // Keys typed ahead go into this line first, up to an Enter that answers it.
  while (!c.typeAhead.empty() && c.read == ReadState::kWaiting) {
    const TypedKey typed = c.typeAhead.front();
    c.typeAhead.pop_front();
    ApplyKey(typed);
  }
  WaitUntil(kWaitLine, [&] { return c.read == ReadState::kEntered; });
  const bool entered = c.read == ReadState::kEntered;
  c.read = ReadState::kNone;
  // The console keeps the line as typed (when the run ended, what was typed
  // of it), whatever part of it the edit showed last.
  std::string text = c.line.Take();
  NoteLineEnded();
  if (c.console && !c.halted) {
    NoteWrite(*c.console, lineStart, true, true);
    c.echo.Commit(*c.console, text);
    NoteWrite(*c.console, c.console->CursorPlace(), true);
  }
  RecordAnswer(text, entered);
  return entered ? text : "";
}

// Applies an edit to the line being read and shows the line when it changed.
template <typename Edit>
void EditLine(Edit edit) {
  Core& c = State();
  if (!ReadPending()) return;
  if (edit(c.line) && c.console) c.echo.Show(*c.console, c.line);
}

// A key into the line being read.
void ApplyKey(const TypedKey& typed) {
  Core& c = State();
  if (!typed.key) {
    EditLine([&](ConsoleLine& line) { return line.Insert(typed.ch); });
    return;
  }
  switch (*typed.key) {
    case Key::Backspace: return EditLine([](ConsoleLine& line) { return line.Backspace(); });
    case Key::Delete: return EditLine([](ConsoleLine& line) { return line.Delete(); });
    case Key::Enter:
      if (ReadPending()) c.read = ReadState::kEntered;
      return;
    default: {
      const Key key = *typed.key;
      return EditLine([key](ConsoleLine& line) { return line.Move(key); });
    }
  }
}

// A key from a front end: into the line while a read waits for it; kept
// for the next read once the line is entered and the program has not yet
// taken it (the keys of the next answer, typed fast); ignored otherwise.
void TypeKey(const TypedKey& typed) {
  Core& c = State();
  if (ReadPending()) return ApplyKey(typed);
  if (c.read == ReadState::kEntered && c.typeAhead.size() < kTypeAheadKeys) {
    c.typeAhead.push_back(typed);
  }
}

// Types the Windows-1252 bytes of a UTF-8 text, key by key.
void TypeChars(std::string_view utf8) {
  for (char ch : Utf8ToCp1252(utf8, 0)) TypeKey(TypedKey{std::nullopt, static_cast<std::uint8_t>(ch)});
}

}  // namespace

bool ReadPending() { return State().read == ReadState::kWaiting; }
bool ConsoleTakesKeys() { return State().read != ReadState::kNone; }
const ConsoleLine& TypedLine() { return State().line; }

bool IsConsole(const Terminal* terminal) {
  return terminal != nullptr && terminal == State().console;
}

bool AwaitsLine(const Terminal* terminal) { return IsConsole(terminal) && ReadPending(); }

void ConsoleKey(Key key) {
  if (LineKey(key)) TypeKey(TypedKey{key, 0});
}

void ConsolePaste(std::string_view utf8) {
  // A line break is one byte in UTF-8, never part of another character.
  const std::size_t lineBreak = utf8.find_first_of("\r\n");
  TypeChars(utf8.substr(0, lineBreak));
  if (lineBreak != std::string_view::npos) ConsoleKey(Key::Enter);
}

void ConsoleType(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t lineBreak = utf8.find_first_of("\r\n", at);
    TypeChars(utf8.substr(at, lineBreak - at));
    if (lineBreak == std::string_view::npos) break;
    ConsoleKey(Key::Enter);
    // CR LF is one line break.
    at = lineBreak + (utf8.compare(lineBreak, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void ConsoleTypeLine(std::string_view utf8) {
  // A line break inside goes to the line as a control character, which the
  // line refuses: the line is typed whole, then entered.
  TypeChars(utf8);
  ConsoleKey(Key::Enter);
}

}  // namespace kit

using namespace kit;

void ConsolePrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCp1252<kFormatBufferSize>(format, args);
  va_end(args);
  Terminal* console = State().console;
  if (console && !State().halted) {
    NoteWrite(*console, console->CursorPlace());
    console->Write(text);
  }
}

void FocusConsole() {
  if (State().frontEnd) State().frontEnd->ConsoleFocused();
}

int ReadInt(const char* prompt, int fallback) {
  std::string text = ReadLine(prompt);
  return text.empty() ? fallback : ParseIntC(text);
}

double ReadReal(const char* prompt, double fallback) {
  std::string text = ReadLine(prompt);
  if (text.empty()) return fallback;
  const double value = ParseRealC(text);
  if (State().decimalComma && StopsAtDecimalComma(text)) State().decimalComma(text, value);
  return value;
}
