// SPDX-License-Identifier: GPL-3.0-or-later
// The text terminal model: rows of Windows-1252 cells with wrapping, scroll-back
// and an optional log file.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A place in a terminal's text: a row, counted from the first row the
// terminal ever had (so that a place keeps its text while older rows leave
// the scroll-back), and a column from 0 to the terminal's width.
struct TextPlace {
  long long row = 0;
  int column = 0;
  auto operator<=>(const TextPlace&) const = default;
};

// The text without its trailing blanks: how a row is shown and read.
std::string_view TrimTrailingBlanks(std::string_view text);

class Terminal {
 public:
  // `columns` cells per row (at least 1), `lines` visible rows (at least 1),
  // and up to `scrollback` further rows kept above them.
  Terminal(int columns, int lines, int scrollback);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int Columns() const { return columns_; }
  int VisibleLines() const { return lines_; }
  int Capacity() const { return capacity_; }

  // Appends text: printable bytes fill one cell each and advance the cursor,
  // "\n" starts a new row, "\r" returns to column 0, a tab moves to the next
  // column that is a multiple of 4. A character that would go past the last
  // column continues on a new row. Every byte is also appended to the log.
  void Write(std::string_view text);

  // Removes the character before the cursor (the console's backspace),
  // going back over a wrapped row break. False when there is none on the row
  // chain the cursor is in.
  bool EraseBack();

  // Replaces the text of the cursor row (cut to the columns) and puts the
  // cursor at `cursor` (0 to Columns()). Not logged: the console shows the
  // line being edited this way and writes it when it is entered.
  void ReplaceRow(std::string_view text, int cursor);

  // Kept rows, oldest first, trailing blanks included as written.
  int RowCount() const;
  std::string_view Row(int index) const;
  // A kept row as shown: its trailing blanks removed.
  std::string_view ShownRow(int index) const { return TrimTrailingBlanks(Row(index)); }
  int CursorRow() const { return RowCount() - 1; }
  int CursorColumn() const { return column_; }
  // True when a kept row was begun by wrapping, not by "\n".
  bool Continued(int index) const;
  // The cursor's place in the text, where the next write begins.
  TextPlace CursorPlace() const { return CursorRowPlace(column_); }
  // Counts every change, so a view knows when to repaint.
  std::uint64_t Revision() const { return revision_; }

  // The rows that left the scroll-back so far, and their characters as
  // shown, each row's line feed included: the kept rows' row numbers and
  // text begin there.
  long long DroppedRows() const { return droppedRows_; }
  long long DroppedCharacters() const { return droppedCharacters_; }
  // The first place whose text may differ from what it was at `revision`:
  // the text before it is as it was then (rows that left the scroll-back
  // aside). The end of the text when nothing changed since. Never before the
  // first kept row.
  TextPlace ChangedSince(std::uint64_t revision) const;

  // Empties (creates) the log file, writes the date line for `now` and keeps
  // the file open for appending. False, and no log, when it cannot be created.
  //
  // The log is buffered: while the buffer fills, only whole rows reach the
  // file (up to the last line feed), so a process killed at any moment never
  // leaves a torn row behind. FlushLog writes everything, the row being
  // written included; the kit calls it before every wait for the user.
  bool OpenLog(const std::string& path, std::time_t now);
  void FlushLog();
  bool Logging() const { return logFd_ >= 0; }
  // True once after a write to the log failed (a full disk, say): the file
  // was cut back to its last complete row and logging stopped.
  bool TakeLogFailure();

 private:
  struct RowData {
    std::string text;
    bool continued = false;  // begun by wrapping, not by "\n"
  };
  // The first place changed by the change just counted: no later record
  // names a place at or after an earlier one, so the first record after a
  // revision names the first place changed since.
  struct Change {
    std::uint64_t revision;
    TextPlace place;
  };
  RowData& Current();
  void NewRow(bool continued);
  // The place of `column` on the cursor row, and the end of the text as
  // shown (after the cursor row's last character that is not blank).
  TextPlace CursorRowPlace(int column) const;
  TextPlace End() const;
  // Counts a change that touched the text from `place` on.
  void Changed(TextPlace place);
  // Writes the first `count` pending log bytes; on failure cuts the file back
  // to its last complete row and stops logging.
  void WriteLog(std::size_t count);
  void CloseLog();

  int columns_;
  int lines_;
  int capacity_;
  std::vector<RowData> ring_;  // capacity_ rows, used as a ring
  int first_ = 0;              // ring index of the oldest kept row
  int count_ = 0;              // kept rows
  int column_ = 0;
  std::uint64_t revision_ = 0;
  long long droppedRows_ = 0;
  long long droppedCharacters_ = 0;
  std::deque<Change> changes_;  // places strictly increasing with the revision
  int logFd_ = -1;            // the log file, -1 when not logging
  std::string logPending_;    // bytes not yet written to it
  long long logWritten_ = 0;   // bytes written to the file
  long long logComplete_ = 0;  // file size up to its last complete row
  bool logFailed_ = false;    // a write failed; not yet taken
};

// "%s %s %02d %02d:%02d:%02d %4d\n" with English weekday and month
// abbreviations, e.g. "Mon Mar 04 09:05:07 2024\n".
std::string FormatDateLine(const std::tm& when);

// How many of the log bytes, written from file offset `offset` on, the next
// write takes. A process killed while writing to a file stops at a page
// boundary of the file (4096 bytes, or a multiple), never inside a page. So a
// write ends between rows, before a line feed, and crosses at most one page
// boundary, which cuts at most its first row: a kill leaves whole rows
// unless it comes in the moment that one row's write reaches the boundary.
std::size_t LogWriteLength(std::string_view bytes, long long offset);

}  // namespace kit
