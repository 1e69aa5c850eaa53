// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal model: a ring of rows, wrapping, erasing, the places its
// changes touched, and the log file.
#include "platform/core/terminal.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace kit {

namespace {

// Log bytes gathered before whole rows are written out.
constexpr std::size_t kLogBufferSize = 64 * 1024;

// Every byte from 32 up takes a cell, DEL included: whatever a text holds
// beyond the control characters is shown, one byte one cell.
bool IsPrintable(unsigned char c) { return c >= 32; }

}  // namespace

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

Terminal::Terminal(int columns, int lines, int scrollback)
    : columns_(std::max(1, columns)),
      lines_(std::max(1, lines)),
      capacity_(lines_ + std::max(0, scrollback)),
      ring_(static_cast<std::size_t>(capacity_)),
      count_(1) {
  // Each row gets its full width when it is first used and keeps it as the
  // ring turns: a long report allocates nothing after the first turn, and a
  // terminal that shows few rows allocates few.
  ring_[0].text.reserve(static_cast<std::size_t>(columns_));
}

Terminal::~Terminal() {
  FlushLog();
  CloseLog();
}

Terminal::RowData& Terminal::Current() {
  return ring_[static_cast<std::size_t>((first_ + count_ - 1) % capacity_)];
}

TextPlace Terminal::CursorRowPlace(int column) const {
  return TextPlace{droppedRows_ + count_ - 1, column};
}

TextPlace Terminal::End() const {
  return CursorRowPlace(static_cast<int>(ShownRow(count_ - 1).size()));
}

void Terminal::Changed(TextPlace place) {
  ++revision_;
  // A record at or after this place adds nothing: whoever asks since before
  // it also gets this change, which begins earlier.
  while (!changes_.empty() && changes_.back().place >= place) changes_.pop_back();
  changes_.push_back(Change{revision_, place});
}

TextPlace Terminal::ChangedSince(std::uint64_t revision) const {
  const auto after = std::upper_bound(
      changes_.begin(), changes_.end(), revision,
      [](std::uint64_t r, const Change& change) { return r < change.revision; });
  if (after == changes_.end()) return End();
  return std::max(after->place, TextPlace{droppedRows_, 0});
}

void Terminal::NewRow(bool continued) {
  if (count_ == capacity_) {
    // The oldest row makes room; its text is counted, and the places of
    // changes in rows that left all read as the first kept row's start, so
    // only the latest of them is kept.
    droppedCharacters_ += static_cast<long long>(ShownRow(0).size()) + 1;
    ++droppedRows_;
    first_ = (first_ + 1) % capacity_;
    while (changes_.size() >= 2 && changes_[1].place.row < droppedRows_) changes_.pop_front();
  } else {
    ++count_;
  }
  RowData& row = Current();
  row.text.clear();
  row.text.reserve(static_cast<std::size_t>(columns_));
  row.continued = continued;
  column_ = 0;
}

void Terminal::Write(std::string_view text) {
  if (text.empty()) return;
  if (logFd_ >= 0) {
    logPending_.append(text);
    if (logPending_.size() >= kLogBufferSize) {
      const std::size_t lineFeed = logPending_.rfind('\n');
      if (lineFeed != std::string::npos) WriteLog(lineFeed + 1);
    }
  }

  bool changed = false;
  // The first place the text is touched, never after the end of the text as
  // it was shown: blanks written after it are the start of what follows.
  TextPlace first = End();
  bool touched = false;
  auto touch = [&](int column) {
    first = std::min(first, CursorRowPlace(column));
    touched = true;
  };
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsPrintable(c)) {
      if (column_ == columns_) {
        NewRow(true);  // deferred wrap
        touch(0);
      }
      // Copy the run of printable bytes that fits on this row at once.
      const std::size_t room = static_cast<std::size_t>(columns_ - column_);
      std::size_t end = i + 1;
      while (end < n && end - i < room && IsPrintable(static_cast<unsigned char>(text[end]))) ++end;
      const std::size_t run = end - i;
      std::string& row = Current().text;
      const auto col = static_cast<std::size_t>(column_);
      if (row.size() < col) row.resize(col, ' ');
      row.replace(col, std::min(run, row.size() - col), text.data() + i, run);
      touch(column_);
      column_ += static_cast<int>(run);
      changed = true;
      i = end;
      continue;
    }
    switch (c) {
      case '\n':
        NewRow(false);
        touch(0);
        changed = true;
        break;
      case '\r':
        if (column_ != 0) {
          column_ = 0;
          changed = true;
        }
        break;
      case '\t': {
        const int next = std::min((column_ / 4 + 1) * 4, columns_);
        std::string& row = Current().text;
        if (row.size() < static_cast<std::size_t>(next)) row.resize(static_cast<std::size_t>(next), ' ');
        touch(column_);
        column_ = next;
        changed = true;
        break;
      }
      default:
        break;  // other control characters are not shown
    }
    ++i;
  }
  if (touched) {
    Changed(first);
  } else if (changed) {
    ++revision_;  // the cursor moved
  }
}

bool Terminal::EraseBack() {
  const TextPlace end = End();
  if (column_ == 0) {
    if (!Current().continued || count_ < 2) return false;
    // Step back over the wrap onto the end of the previous row.
    Current().text.clear();
    --count_;
    column_ = static_cast<int>(Current().text.size());
    if (column_ == 0) {
      Changed(CursorRowPlace(0));
      return true;
    }
  }
  --column_;
  std::string& row = Current().text;
  const auto col = static_cast<std::size_t>(column_);
  if (col + 1 == row.size()) {
    row.resize(col);
  } else if (col < row.size()) {
    row[col] = ' ';
  }
  Changed(std::min(end, CursorRowPlace(column_)));
  return true;
}

void Terminal::ReplaceRow(std::string_view text, int cursor) {
  const TextPlace end = End();
  std::string& row = Current().text;
  text = text.substr(0, static_cast<std::size_t>(columns_));
  const auto same = static_cast<std::size_t>(
      std::mismatch(row.begin(), row.end(), text.begin(), text.end()).first - row.begin());
  const bool rewritten = row != text;
  row.assign(text);
  column_ = std::clamp(cursor, 0, columns_);
  if (rewritten) {
    Changed(std::min(end, CursorRowPlace(static_cast<int>(same))));
  } else {
    ++revision_;  // the cursor moved
  }
}

int Terminal::RowCount() const { return count_; }

bool Terminal::Continued(int index) const {
  if (index < 0 || index >= count_) return false;
  return ring_[static_cast<std::size_t>((first_ + index) % capacity_)].continued;
}

std::string_view Terminal::Row(int index) const {
  if (index < 0 || index >= count_) return {};
  return ring_[static_cast<std::size_t>((first_ + index) % capacity_)].text;
}

bool Terminal::OpenLog(const std::string& path, std::time_t now) {
  FlushLog();
  CloseLog();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  logFd_ = fd;
  logWritten_ = logComplete_ = 0;
  std::tm when{};
  localtime_r(&now, &when);
  logPending_ = FormatDateLine(when);
  WriteLog(logPending_.size());
  return Logging();
}

void Terminal::FlushLog() {
  if (logFd_ >= 0 && !logPending_.empty()) WriteLog(logPending_.size());
}

bool Terminal::TakeLogFailure() {
  const bool failed = logFailed_;
  logFailed_ = false;
  return failed;
}

std::size_t LogWriteLength(std::string_view bytes, long long offset) {
  constexpr std::size_t kPage = 4096;
  const std::size_t room = kPage - static_cast<std::size_t>(offset % 4096);
  if (bytes.size() <= room) return bytes.size();
  // Up to the last line feed that still fits, not counting the first byte.
  std::size_t lineFeed = bytes.substr(1, room).rfind('\n');
  if (lineFeed != std::string_view::npos) return lineFeed + 1;
  // The first row crosses the page boundary; the kernel checks for a kill
  // only there, so the rows after it, up to the next boundary, go with it.
  if (bytes.size() <= room + kPage) return bytes.size();
  lineFeed = bytes.substr(room + 1, kPage).rfind('\n');
  if (lineFeed != std::string_view::npos) return room + 1 + lineFeed;
  // A row longer than a page goes whole.
  const std::size_t next = bytes.find('\n', room + 1);
  return next == std::string_view::npos ? bytes.size() : next;
}

void Terminal::WriteLog(std::size_t count) {
  const char* data = logPending_.data();
  std::size_t done = 0;
  while (done < count) {
    const std::size_t piece = LogWriteLength(std::string_view(data + done, count - done),
                                             logWritten_ + static_cast<long long>(done));
    const ssize_t n = ::write(logFd_, data + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A file that ends inside a row, or misses rows in the middle, would
      // pass for the report: it is cut back to whole rows and left alone.
      if (::ftruncate(logFd_, static_cast<off_t>(logComplete_)) != 0) {
        // Nothing more can be done about the file; logging stops anyway.
      }
      CloseLog();
      logFailed_ = true;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  // The file's last complete row ends at the last line feed written.
  const std::size_t lineFeed = std::string_view(data, count).rfind('\n');
  if (lineFeed != std::string_view::npos) {
    logComplete_ = logWritten_ + static_cast<long long>(lineFeed) + 1;
  }
  logWritten_ += static_cast<long long>(count);
  logPending_.erase(0, count);
}

void Terminal::CloseLog() {
  if (logFd_ >= 0) ::close(logFd_);
  logFd_ = -1;
  logPending_.clear();
}

std::string FormatDateLine(const std::tm& when) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* day = (when.tm_wday >= 0 && when.tm_wday < 7) ? kDays[when.tm_wday] : "???";
  const char* month = (when.tm_mon >= 0 && when.tm_mon < 12) ? kMonths[when.tm_mon] : "???";
  // Widened so that an extreme tm_year cannot overflow.
  const long long year = static_cast<long long>(when.tm_year) + 1900;
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, "%s %s %02d %02d:%02d:%02d %4lld\n", day,
                                   month, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, year);
  if (length <= 0) return {};
  return std::string(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
}

}  // namespace kit
