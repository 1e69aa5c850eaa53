// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal model and its text under random writes and erasures.
//
// Input: bytes 0 to 2 pick the width in pixels, the visible lines and the
// scroll-back (small, zero and negative included); then each operation is one
// byte naming it, followed by its data. Two terminals run the same operations,
// one receiving every write at once and one byte by byte; they must agree.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "platform/core/terminal.h"
#include "platform/core/terminal_text.h"

namespace {

using fuzz::Escaped;

struct State {
  std::vector<std::string> rows;
  int column = 0;
  bool operator==(const State&) const = default;
};

State Snapshot(const kit::Terminal& t) {
  State s;
  for (int i = 0; i < t.RowCount(); ++i) s.rows.emplace_back(t.Row(i));
  s.column = t.CursorColumn();
  return s;
}

bool Same(const kit::Terminal& a, const kit::Terminal& b) {
  if (a.RowCount() != b.RowCount() || a.CursorColumn() != b.CursorColumn()) return false;
  for (int i = 0; i < a.RowCount(); ++i) {
    if (a.Row(i) != b.Row(i)) return false;
  }
  return true;
}

std::string Describe(const State& s) {
  std::string out = "column " + std::to_string(s.column) + ", rows";
  for (const std::string& row : s.rows) out += " \"" + Escaped(row) + "\"";
  return out;
}

void CheckInvariants(const kit::Terminal& t, int wanted, int lines, int scrollback) {
  const int columns = std::max(1, wanted);
  const int capacity = std::max(1, lines) + std::max(0, scrollback);
  FUZZ_CHECK(t.Columns() == columns, "%d columns for %d asked", t.Columns(), wanted);
  FUZZ_CHECK(t.Capacity() == capacity, "capacity %d for %d lines and %d scroll-back", t.Capacity(),
             lines, scrollback);
  FUZZ_CHECK(t.RowCount() >= 1 && t.RowCount() <= t.Capacity(), "%d rows kept, capacity %d",
             t.RowCount(), t.Capacity());
  FUZZ_CHECK(t.CursorRow() == t.RowCount() - 1, "cursor on row %d of %d", t.CursorRow(),
             t.RowCount());
  FUZZ_CHECK(t.CursorColumn() >= 0 && t.CursorColumn() <= t.Columns(), "cursor column %d of %d",
             t.CursorColumn(), t.Columns());
  for (int i = 0; i < t.RowCount(); ++i) {
    FUZZ_CHECK(t.Row(i).size() <= static_cast<std::size_t>(t.Columns()),
               "row %d has %zu characters, %d columns", i, t.Row(i).size(), t.Columns());
  }
  FUZZ_CHECK(t.Row(-1).empty() && t.Row(t.RowCount()).empty(), "rows outside the kept ones");
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string_view Text(std::size_t n) {
    n = std::min(n, size_ - std::min(pos_, size_));
    const std::string_view text(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Typing a run of printable characters at the end of the text and erasing
// them again (the console's echo) restores the rows and the cursor. When the
// run started at a deferred wrap, one empty continuation row may stay behind.
void CheckTypeAndErase(kit::Terminal& t, std::string_view run) {
  const State before = Snapshot(t);
  if (before.column != static_cast<int>(before.rows.back().size())) return;
  t.Write(run);
  // When the ring was full, rows were dropped and cannot come back.
  if (t.RowCount() >= t.Capacity()) return;
  for (std::size_t k = 0; k < run.size(); ++k) {
    FUZZ_CHECK(t.EraseBack(), "erasing character %zu of %zu typed failed", k + 1, run.size());
  }
  State after = Snapshot(t);
  if (before.column == t.Columns() && after.rows.size() == before.rows.size() + 1 &&
      after.rows.back().empty() && after.column == 0) {
    after.rows.pop_back();
    after.column = before.column;
  }
  FUZZ_CHECK(after == before, "typed and erased \"%s\": before %s, after %s",
             Escaped(run).c_str(), Describe(before).c_str(), Describe(after).c_str());
}

// A reader of the terminal's text that takes what changed since its last
// look: it then holds what the terminal shows (before that, what rows that
// left the scroll-back showed).
class Reader {
 public:
  void Look(const kit::Terminal& t) {
    const kit::TextChange change = kit::TextSince(t, seen_);
    FUZZ_CHECK(change.from <= characters_ || change.from == t.DroppedCharacters(),
               "the change from %lld lies past the %lld characters held", change.from,
               characters_);
    Cut(change.from);
    held_ += change.text;
    characters_ = change.from + Characters(change.text);
    seen_ = change.revision;
    std::string kept = held_;
    kept.erase(0, ByteOf(t.DroppedCharacters()));
    FUZZ_CHECK(kept == kit::TerminalText(t), "the reader holds \"%s\", the terminal shows \"%s\"",
               Escaped(kept).c_str(), Escaped(kit::TerminalText(t)).c_str());
  }

 private:
  // Characters of UTF-8 text: its bytes that do not continue a character.
  static long long Characters(std::string_view utf8) {
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  }
  // The byte where character `n` of the held text begins.
  std::size_t ByteOf(long long n) const {
    std::size_t at = 0;
    for (long long k = 0; k < n && at < held_.size(); ++k) {
      do ++at;
      while (at < held_.size() && (static_cast<unsigned char>(held_[at]) & 0xC0) == 0x80);
    }
    return at;
  }
  void Cut(long long n) {
    held_.resize(ByteOf(n));
    if (n > characters_) held_.append(static_cast<std::size_t>(n - characters_), '?');
  }

  std::string held_;  // UTF-8
  long long characters_ = 0;
  std::uint64_t seen_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const int columns = in.Byte() % 32 - 1;  // -1 .. 30
  const int lines = in.Byte() % 8 - 1;
  const int scrollback = in.Byte() % 24 - 2;
  kit::Terminal whole(columns, lines, scrollback);
  kit::Terminal bytewise(columns, lines, scrollback);
  CheckInvariants(whole, columns, lines, scrollback);
  Reader reader;

  while (!in.Empty()) {
    const std::uint8_t op = in.Byte();
    switch (op % 8) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a write of any bytes
        const std::string_view text = in.Text(in.Byte() % 48);
        whole.Write(text);
        for (char c : text) bytewise.Write(std::string_view(&c, 1));
        break;
      }
      case 4:
      case 5: {  // erasures, as many as the next byte says
        const int count = 1 + in.Byte() % 16;
        for (int k = 0; k < count; ++k) {
          const State before = Snapshot(whole);
          const std::uint64_t previous = whole.Revision();
          const bool erased = whole.EraseBack();
          FUZZ_CHECK(erased == bytewise.EraseBack(), "EraseBack differs between the two");
          if (erased) {
            FUZZ_CHECK(whole.Revision() > previous, "an erasure left the revision");
          } else {
            FUZZ_CHECK(Snapshot(whole) == before, "a failed EraseBack changed the terminal");
          }
        }
        break;
      }
      case 6: {  // type printable characters and erase them again
        std::string run(in.Text(in.Byte() % 96));
        for (char& c : run) {
          auto b = static_cast<unsigned char>(c);
          if (b < 32) b = static_cast<unsigned char>(b + 32);
          c = static_cast<char>(b);
        }
        CheckTypeAndErase(whole, run);
        CheckTypeAndErase(bytewise, run);
        break;
      }
      default: {  // one character
        const char c = static_cast<char>(in.Byte());
        const std::uint64_t revision = whole.Revision();
        whole.Write(std::string_view(&c, 1));
        bytewise.Write(std::string_view(&c, 1));
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32) {
          FUZZ_CHECK(whole.Revision() > revision, "a printable character left the revision");
        }
        break;
      }
    }
    CheckInvariants(whole, columns, lines, scrollback);
    CheckInvariants(bytewise, columns, lines, scrollback);
    FUZZ_CHECK(Same(whole, bytewise), "one write gives %s, byte by byte %s",
               Describe(Snapshot(whole)).c_str(), Describe(Snapshot(bytewise)).c_str());
    if (op & 8) reader.Look(whole);  // now and then
  }
  return 0;
}
