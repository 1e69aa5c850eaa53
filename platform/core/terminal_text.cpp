// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a terminal as shown, between places, and since a revision.
#include "platform/core/terminal_text.h"

#include <algorithm>
#include <string_view>

#include "platform/core/cp1252.h"

namespace kit {

namespace {

// The index of a kept row's place, clamped to the kept rows.
int KeptIndex(const Terminal& terminal, long long row) {
  // Rows in a place count from the terminal's first, dropped ones included: with 100 dropped, row
  // 103 is index 3 and row 40 becomes index 0. At least one row must be kept, or the clamp's
  // bounds cross.
  const long long index = row - terminal.DroppedRows();
  return static_cast<int>(std::clamp<long long>(index, 0, terminal.RowCount() - 1));
}

}  // namespace

std::string TerminalText(const Terminal& terminal) {
  return TextBetween(terminal, TextPlace{terminal.DroppedRows(), 0},
                     TextPlace{terminal.DroppedRows() + terminal.RowCount() - 1,
                               terminal.Columns()});
}

std::string TextBetween(const Terminal& terminal, TextPlace from, TextPlace to) {
  const long long dropped = terminal.DroppedRows();
  // A start in a dropped row moves to column 0 of the first kept row; its old column must not cut
  // into that row.
  from = std::max(from, TextPlace{dropped, 0});
  if (to < from || from.row >= dropped + terminal.RowCount()) return {};
  const int first = KeptIndex(terminal, from.row);
  const int last = KeptIndex(terminal, to.row);
  std::string text;
  for (int row = first; row <= last; ++row) {
    std::string_view shown = terminal.Row(row);
    const auto begin = static_cast<std::size_t>(row == first ? std::max(from.column, 0) : 0);
    // Compared with the unclamped row, so an end below the last kept row takes that row whole.
    const std::size_t end = dropped + row == to.row
                                ? static_cast<std::size_t>(std::max(to.column, 0))
                                : shown.size();
    // substr throws for a start past the end, so column 8 of a 5-character row gives an empty
    // part.
    shown = shown.substr(std::min(begin, shown.size()), end > begin ? end - begin : 0);
    if (row != first) text.push_back('\n');
    text.append(TrimTrailingBlanks(shown));
  }
  // Converted last, because columns count single-byte cells, not UTF-8 bytes.
  return Cp1252ToUtf8(text);
}

int RowStart(const Terminal& terminal, int index) {
  index = std::clamp(index, 0, terminal.RowCount());
  int start = 0;
  // Rows of 3 and 5 characters begin at 0 and 4.
  for (int i = 0; i < index; ++i) start += static_cast<int>(terminal.ShownRow(i).size()) + 1;
  return start;
}

int RowAt(const Terminal& terminal, int offset) {
  int end = 0;  // just past the row's line feed
  for (int i = 0; i < terminal.RowCount(); ++i) {
    end += static_cast<int>(terminal.ShownRow(i).size()) + 1;
    // A row's line feed belongs to it: after 3 characters, offset 3 is still row 0.
    if (offset < end) return i;
  }
  return terminal.RowCount() - 1;
}

TextChange TextSince(const Terminal& terminal, std::uint64_t since) {
  const TextPlace place = terminal.ChangedSince(since);
  const int row = KeptIndex(terminal, place.row);
  long long from = terminal.DroppedCharacters() + RowStart(terminal, row);
  const auto shown = static_cast<int>(terminal.ShownRow(row).size());
  // A place below the kept rows means the end of the last row, so no text is repeated; otherwise
  // the column stops where the trimmed row ends.
  const int column =
      place.row >= terminal.DroppedRows() + terminal.RowCount() ? shown
                                                                : std::clamp(place.column, 0, shown);
  from += column;
  return TextChange{
      terminal.Revision(), from,
      TextBetween(terminal, TextPlace{terminal.DroppedRows() + row, column},
                  TextPlace{terminal.DroppedRows() + terminal.RowCount() - 1, terminal.Columns()})};
}

}  // namespace kit
