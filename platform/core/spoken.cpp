// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of text written to the terminals, kept as places in their text
// model until a front end takes them.
#include "platform/core/spoken.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "platform/core/cp1252.h"

namespace kit {

namespace {

struct Piece {
  const Terminal* terminal;
  TextPlace start;
};

// Without a front end that takes them (the replay), pieces would pile up
// with every change of terminal; a reader never needs more than the last.
constexpr std::size_t kMaxPieces = 4096;

struct SpokenState {
  std::deque<Piece> pieces;
  const Terminal* lineTerminal = nullptr;  // the console while a line is read
  TextPlace lineStart;                     // where the typed line begins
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
    // Consecutive pieces of one terminal (its next write came after no
    // other's) read as one.
    if (!spoken.empty() && spoken.back().terminal == piece.terminal) {
      spoken.back().text += "\n" + Cp1252ToUtf8(text);
    } else {
      spoken.push_back(SpokenText{piece.terminal, Cp1252ToUtf8(text)});
    }
  }
  s.pieces.clear();
  return spoken;
}

std::vector<std::string> TakeAnnouncements(const Form& form, std::span<const TerminalVoice> voices,
                                           std::string_view more) {
  std::vector<std::string> said;
  for (const SpokenText& piece : TakeSpoken()) {
    const TerminalVoice* voice = nullptr;
    for (const Control& control : form.controls) {
      if (control.terminal.get() != piece.terminal) continue;
      for (const TerminalVoice& v : voices) {
        if (control.place.name == v.terminal) voice = &v;
      }
    }
    if (voice == nullptr || voice->announcedRows < 0) continue;
    std::string text = LastRows(piece.text, voice->announcedRows, more);
    if (!said.empty() && said.back() == text) continue;
    said.push_back(std::move(text));
  }
  return said;
}

std::string LastRows(std::string_view text, int rows, std::string_view more) {
  if (rows <= 0) return std::string(text);
  std::size_t count = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (count <= static_cast<std::size_t>(rows)) return std::string(text);
  // The start of the last `rows` rows.
  std::size_t start = text.size();
  for (int i = 0; i < rows; ++i) start = text.rfind('\n', start - 1);
  std::string shown(more);
  const std::size_t mark = shown.find("%1");
  if (mark != std::string::npos) {
    shown.replace(mark, 2, std::to_string(count - static_cast<std::size_t>(rows)));
  }
  shown.append(text.substr(start));
  return shown;
}

void NoteWrite(const Terminal& terminal, TextPlace at, bool fresh) {
  SpokenState& s = S();
  if (!fresh && !s.pieces.empty() && s.pieces.back().terminal == &terminal) return;
  if (s.pieces.size() == kMaxPieces) s.pieces.pop_front();
  s.pieces.push_back(Piece{&terminal, at});
}

void NoteLineBegins(const Terminal& console, TextPlace at) {
  S().lineTerminal = &console;
  S().lineStart = at;
}

void NoteLineEnded() { S().lineTerminal = nullptr; }

void ResetSpoken() { S() = SpokenState{}; }

}  // namespace kit
