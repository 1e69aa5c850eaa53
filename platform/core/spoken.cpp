// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of text written to the terminals, kept as places in their text
// model until a front end takes them.
#include "platform/core/spoken.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>

#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/frontend.h"
#include "platform/core/session_record.h"
#include "platform/core/printf.h"
#include "platform/core/spoken_form.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"

namespace kit {

namespace {

struct Piece {
  const Terminal* terminal;
  TextPlace start;
  bool answer;  // the entered line
};

// Without a front end that takes them (the replay), pieces would pile up
// with every change of terminal; a reader never needs more than the last.
constexpr std::size_t kMaxPieces = 4096;

struct SpokenState {
  std::deque<Piece> pieces;
  const Terminal* lineTerminal = nullptr;  // the console while a line is read
  TextPlace lineStart;                     // where the typed line begins
  std::uint64_t noticedWait = 0;           // the wait programWaits was said for
  bool runAsked = false;                   // a run asked since its end was last said
  std::map<const Terminal*, TextPlace> newest;  // where each terminal's newest piece began
};

SpokenState& S() {
  static SpokenState state;
  return state;
}

// Blanks at both ends of a row say nothing.
std::string_view TrimBlanks(std::string_view row) {
  const std::size_t first = row.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The text from `from` up to `to` as it is read aloud: a wrapped row goes on
// without a break, empty rows are left out. Windows-1252.
std::string SpokenBetween(const Terminal& terminal, TextPlace from, TextPlace to) {
  const long long dropped = terminal.DroppedRows();
  from = std::max(from, TextPlace{dropped, 0});
  const long long lastRow = std::min(to.row, dropped + terminal.RowCount() - 1);
  std::string text, row;
  for (long long r = from.row; r <= lastRow; ++r) {
    const int index = static_cast<int>(r - dropped);
    std::string_view cells = terminal.Row(index);
    const auto begin = static_cast<std::size_t>(r == from.row ? std::max(from.column, 0) : 0);
    const std::size_t end =
        r == to.row ? static_cast<std::size_t>(std::max(to.column, 0)) : cells.size();
    cells = cells.substr(std::min(begin, cells.size()), end > begin ? end - begin : 0);
    row.append(cells);
    const bool continues = r < lastRow && terminal.Continued(index + 1);
    if (continues) continue;
    const std::string_view shown = TrimBlanks(row);
    if (!shown.empty()) {
      if (!text.empty()) text.push_back('\n');
      text.append(shown);
    }
    row.clear();
  }
  return text;
}

}  // namespace

std::vector<SpokenText> TakeSpoken() {
  SpokenState& s = S();
  std::vector<SpokenText> spoken;
  for (std::size_t i = 0; i < s.pieces.size(); ++i) {
    const Piece& piece = s.pieces[i];
    const Terminal& terminal = *piece.terminal;
    // A piece ends where the next write to its terminal begins, the last at
    // the text's end or, while a line is typed there, where the line begins.
    TextPlace end{terminal.DroppedRows() + terminal.RowCount() - 1, terminal.Columns()};
    bool last = true;
    for (std::size_t j = i + 1; j < s.pieces.size(); ++j) {
      if (s.pieces[j].terminal == piece.terminal) {
        end = s.pieces[j].start;
        last = false;
        break;
      }
    }
    if (last && s.lineTerminal == piece.terminal) end = std::min(end, s.lineStart);
    std::string text = SpokenBetween(terminal, piece.start, end);
    if (text.empty()) continue;
    if (!piece.answer) s.newest[piece.terminal] = piece.start;
    // Consecutive pieces of one terminal (its next write came after no
    // other's) read as one; an entered line stays a piece of its own.
    if (!spoken.empty() && spoken.back().terminal == piece.terminal &&
        !spoken.back().answer && !piece.answer) {
      spoken.back().text += "\n" + Cp1252ToUtf8(text);
    } else {
      spoken.push_back(SpokenText{piece.terminal, Cp1252ToUtf8(text), piece.answer});
    }
  }
  s.pieces.clear();
  return spoken;
}

namespace {

// Parts of what is said, each ending in a pause of its own unless it ends
// in one: "," between rows, "." between pieces.
void Append(std::string& said, std::string_view part, char pause) {
  if (part.empty()) return;
  if (!said.empty()) {
    const char last = said.back();
    if (last != '.' && last != ',' && last != '?' && last != '!') said.push_back(pause);
    said.push_back(' ');
  }
  said.append(part);
}

}  // namespace

std::string SpokenPiece(std::string_view text, int rows, std::string_view tableRows,
                        const SystemDescription& system) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string said;
  for (std::size_t i = 0; i < lines.size();) {
    // A run of rows of one table.
    const std::string shape = RowShape(lines[i]);
    std::size_t run = 1;
    while (!shape.empty() && i + run < lines.size() && RowShape(lines[i + run]) == shape) ++run;
    if (rows > 0 && run > static_cast<std::size_t>(rows)) {
      std::string sentence = Filled(std::string(tableRows), "%1", std::to_string(run));
      sentence = Filled(std::move(sentence), "%2", SpokenRow(lines[i], system));
      sentence = Filled(std::move(sentence), "%3", SpokenRow(lines[i + run - 1], system));
      Append(said, sentence, ',');
      i += run;
      continue;
    }
    Append(said, SpokenRow(lines[i], system), ',');
    ++i;
  }
  return said;
}

std::string TakeAnnouncement(const Form& form, const SystemDescription& system) {
  struct Told {
    std::string text;
    bool asks;
  };
  std::vector<Told> told;
  bool answered = false;
  for (const SpokenText& piece : TakeSpoken()) {
    if (piece.answer) {
      answered = true;
      continue;
    }
    const TerminalVoice* voice = nullptr;
    for (const Control& control : form.controls) {
      if (control.terminal.get() != piece.terminal) continue;
      for (const TerminalVoice& v : system.voices) {
        if (control.place.name == v.terminal) voice = &v;
      }
    }
    if (voice == nullptr || voice->announcedRows < 0) continue;
    std::string text =
        SpokenPiece(piece.text, voice->announcedRows, system.texts[Text::tableRows], system);
    if (text.empty() || (!told.empty() && told.back().text == text)) continue;
    told.push_back({std::move(text), voice->asks});
  }
  if (answered && ReadPending()) {
    std::stable_partition(told.begin(), told.end(), [](const Told& t) { return t.asks; });
  }
  std::string said;
  for (const Told& t : told) Append(said, t.text, '.');
  // A run that asked is under way: while it waits for an event it waits
  // for one more before it ends; once the system waits outside it, it ended.
  SpokenState& s = S();
  if (RunUnderWay() && WaitingFor() == kWaitLine) s.runAsked = true;
  if (WaitingFor() == kWaitEvent) {
    if (RunUnderWay() && s.noticedWait != WaitNumber()) {
      s.noticedWait = WaitNumber();
      s.runAsked = false;
      Append(said, system.texts[Text::programWaits], '.');
    } else if (!RunUnderWay() && s.runAsked) {
      s.runAsked = false;
      Append(said, system.texts[Text::programEnded], '.');
    }
  }
  return said;
}

bool AnswerAwaited(const Terminal& terminal) {
  return IsConsole(&terminal) && (AwaitsLine(&terminal) || RunUnderWay());
}

std::string ReaderText(const Terminal& terminal, const SystemDescription& system) {
  if (IsConsole(&terminal)) {
    if (AwaitsLine(&terminal)) return Cp1252ToUtf8(TypedLine().Text());
    return RunUnderWay() ? std::string() : std::string(system.texts[Text::noQuestion]);
  }
  return SpokenRows(TerminalText(terminal), system);
}

int ReaderCaret(const Terminal& terminal) {
  return IsConsole(&terminal) && AwaitsLine(&terminal) ? TypedLine().Cursor() : 0;
}

int NewestRow(const Terminal& t) {
  const auto found = S().newest.find(&t);
  const TextPlace newest = found == S().newest.end() ? TextPlace{} : found->second;
  int row = static_cast<int>(
      std::clamp<long long>(newest.row - t.DroppedRows(), 0, t.RowCount() - 1));
  // A piece that begins with a line break begins on the next row.
  if (newest.row >= t.DroppedRows() && newest.column >= static_cast<int>(t.ShownRow(row).size()) &&
      row + 1 < t.RowCount()) {
    ++row;
  }
  while (row + 1 < t.RowCount() && t.ShownRow(row).empty()) ++row;
  return row;
}

std::string SelectorValueName(Form& form, const SystemDescription& system) {
  const int value = ControlValue(form, system.controls.selector);
  const std::string_view name =
      system.selectorValueName ? system.selectorValueName(value) : std::string_view();
  return name.empty() ? std::string() : SpokenRow(name, system);
}

std::string SelectorValueText(Form& form, const SystemDescription& system) {
  const std::string value = std::to_string(ControlValue(form, system.controls.selector));
  const std::string name = SelectorValueName(form, system);
  if (name.empty()) return value;
  return Filled(Filled(system.texts[Text::selectorValue], "%1", value), "%2", name);
}

void NoteWrite(const Terminal& terminal, TextPlace at, bool fresh, bool answer) {
  SpokenState& s = S();
  if (!fresh && !s.pieces.empty() && s.pieces.back().terminal == &terminal) return;
  if (s.pieces.size() == kMaxPieces) s.pieces.pop_front();
  s.pieces.push_back(Piece{&terminal, at, answer});
}

void NoteLineBegins(const Terminal& console, TextPlace at) {
  S().lineTerminal = &console;
  S().lineStart = at;
}

void NoteLineEnded() { S().lineTerminal = nullptr; }

void ResetSpoken() { S() = SpokenState{}; }

}  // namespace kit
