// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal model: wrapping, control characters, scroll-back, erasing, log.
#include "platform/core/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kit {
namespace {

// Feeds text to a Terminal and reads the result back as rows, cursor column and revision; the log
// tests also read the file that the same writes produce. Output passes through Write into the rows
// kept and, once OpenLog has succeeded, into a buffered log, which reaches the file as the buffer
// fills, on FlushLog or on destruction. The log tests therefore flush or destroy the terminal
// before they expect the complete text. LogWriteLength and FormatDateLine are tested on their own,
// without a terminal.
std::vector<std::string> Rows(const Terminal& t) {
  std::vector<std::string> rows;
  for (int i = 0; i < t.RowCount(); ++i) rows.emplace_back(t.Row(i));
  return rows;
}

using RowList = std::vector<std::string>;

TEST(TerminalTest, GeometryAndInitialState) {
  Terminal big(55, 4, 1000);
  EXPECT_EQ(big.Columns(), 55);
  EXPECT_EQ(big.VisibleLines(), 4);
  // The capacity is the visible lines plus the scroll-back: 4 + 1000.
  EXPECT_EQ(big.Capacity(), 1004);
  EXPECT_EQ(big.RowCount(), 1);
  EXPECT_EQ(big.Row(0), "");
  EXPECT_EQ(big.CursorRow(), 0);
  EXPECT_EQ(big.CursorColumn(), 0);

  // Columns and lines below 1 are raised to 1, and a negative scroll-back counts as none, which
  // leaves a capacity of 1.
  Terminal degenerate(0, 0, -3);
  EXPECT_EQ(degenerate.Columns(), 1);
  EXPECT_EQ(degenerate.VisibleLines(), 1);
  EXPECT_EQ(degenerate.Capacity(), 1);
}

struct WriteCase {
  const char* name;
  int columns;
  std::string text;
  RowList rows;
  // The cursor column after the write. It may equal the number of columns: a full row wraps at the
  // next printable character, not when its last cell is filled.
  int column;
};

TEST(TerminalTest, WriteTable) {
  const std::string full55(55, 'a');
  // Tab stops lie every 4 columns: from 3 a tab goes to 4, from 4 to 8, so "x" then ends at 9. A
  // tab passes over existing text without blanking it and stops at the row's end. The control case
  // gives its length because the text contains a null byte, and splits the literal so that "b" is
  // not read as part of the hex escape.
  const WriteCase cases[] = {
      {"plain", 55, "ab", {"ab"}, 2},
      {"newline", 55, "ab\ncd\n", {"ab", "cd", ""}, 0},
      {"exactly full then newline", 55, full55 + "\n", {full55, ""}, 0},
      {"exactly full stays put", 55, full55, {full55}, 55},
      {"one more wraps", 55, full55 + "b", {full55, "b"}, 1},
      {"cr overwrites", 10, "abcdef\rXY", {"XYcdef"}, 2},
      {"cr then newline", 10, "abc\r\n", {"abc", ""}, 0},
      {"tab from 0", 20, "\tx", {"    x"}, 5},
      {"tab from 3", 20, "abc\tx", {"abc x"}, 5},
      {"tab from 4", 20, "abcd\tx", {"abcd    x"}, 9},
      {"tab over existing text", 20, "abcdefgh\r\tX", {"abcdXfgh"}, 5},
      {"tab near end clamps", 10, "abcdefghi\t", {"abcdefghi "}, 10},
      {"tab at end then char wraps", 10, "abcdefghi\tx", {"abcdefghi ", "x"}, 1},
      {"tab when full", 10, "abcdefghij\t", {"abcdefghij"}, 10},
      {"controls ignored", 10, std::string("a\x01\x1b" "b\0c", 6), {"abc"}, 3},
      {"DEL and high bytes printable", 10, "\x7F\xFC\x80\xFF", {"\x7F\xFC\x80\xFF"}, 4},
      {"wrap inside run", 3, "abcdefgh", {"abc", "def", "gh"}, 2},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal t(c.columns, 4, 10);
    t.Write(c.text);
    EXPECT_EQ(Rows(t), c.rows);
    EXPECT_EQ(t.CursorColumn(), c.column);
  }
}

TEST(TerminalTest, CharacterByCharacterMatchesOneWrite) {
  // At 20 columns the 70 letters fill three rows and 10 cells of a fourth; the tabs then go to 12
  // and 16, and "w" ends at 17. Wraps, tabs and a carriage return thus all fall between separate
  // writes.
  const std::string text = "\n  x=1.500000    y=-2.250000   \tz\r!\n" + std::string(70, 'q') + "\t\tw";
  Terminal whole(20, 4, 100);
  Terminal pieces(20, 4, 100);
  whole.Write(text);
  for (char c : text) pieces.Write(std::string(1, c));
  EXPECT_EQ(Rows(pieces), Rows(whole));
  EXPECT_EQ(pieces.CursorColumn(), whole.CursorColumn());
}

TEST(TerminalTest, ScrollBackDropsOldestRowsAtCapacity) {
  Terminal t(55, 4, 1000);
  for (int i = 0; i < 1500; ++i) t.Write("row " + std::to_string(i) + "\n");
  t.Write("last");
  ASSERT_EQ(t.RowCount(), 1004);
  // 1501 rows were made; the first 497 fell out.
  EXPECT_EQ(t.Row(0), "row 497");
  EXPECT_EQ(t.Row(1002), "row 1499");
  EXPECT_EQ(t.Row(1003), "last");
  // An index outside the kept rows gives empty text, at either end.
  EXPECT_EQ(t.Row(1004), "");
  EXPECT_EQ(t.Row(-1), "");

  Terminal small(20, 1, 0);
  // "c" and 19 of the "x" fill the third row, and the other 6 wrap. With room for one row, that
  // remainder is what is left.
  small.Write("a\nb\nc" + std::string(25, 'x'));
  EXPECT_EQ(Rows(small), (RowList{std::string(6, 'x')}));
}

TEST(TerminalTest, EraseBack) {
  Terminal t(3, 4, 10);
  EXPECT_FALSE(t.EraseBack());
  t.Write("abcd");  // "abc" + continued "d"
  ASSERT_EQ(Rows(t), (RowList{"abc", "d"}));
  // Erasing "d" leaves the continued row in place, empty; it takes another erase to go back over
  // the wrap.
  EXPECT_TRUE(t.EraseBack());
  EXPECT_EQ(Rows(t), (RowList{"abc", ""}));
  EXPECT_EQ(t.CursorColumn(), 0);
  // Back over the wrap: the continued row goes and "c" is erased.
  EXPECT_TRUE(t.EraseBack());
  EXPECT_EQ(Rows(t), (RowList{"ab"}));
  EXPECT_EQ(t.CursorColumn(), 2);
  EXPECT_TRUE(t.EraseBack());
  EXPECT_TRUE(t.EraseBack());
  EXPECT_EQ(Rows(t), (RowList{""}));
  EXPECT_FALSE(t.EraseBack());

  // A row begun by "\n" is not crossed.
  t.Write("xy\n");
  EXPECT_FALSE(t.EraseBack());
  EXPECT_EQ(Rows(t), (RowList{"xy", ""}));

  // Erasing a cell inside longer text blanks it instead of shortening the row.
  t.Write("abc\rab");
  // The cursor stands at column 2 of "abc", so the "b" at column 1 turns into a space and the "c"
  // after it stays.
  EXPECT_TRUE(t.EraseBack());
  EXPECT_EQ(t.Row(t.CursorRow()), "a c");
  EXPECT_EQ(t.CursorColumn(), 1);
}

TEST(TerminalTest, EraseBackFailsWhenThePreviousRowWasDropped) {
  Terminal t(2, 1, 0);  // one row kept
  t.Write("abc");
  ASSERT_EQ(Rows(t), (RowList{"c"}));
  // "ab" was dropped when "c" wrapped. "c" itself can be erased, but the step back over the wrap
  // then has no row to go to.
  EXPECT_TRUE(t.EraseBack());
  EXPECT_FALSE(t.EraseBack());
}

TEST(TerminalTest, RevisionCountsChanges) {
  Terminal t(10, 4, 10);
  std::uint64_t r = t.Revision();
  t.Write("");
  EXPECT_EQ(t.Revision(), r);
  t.Write("\x01\x02");
  EXPECT_EQ(t.Revision(), r);
  // The revision is taken anew after each text, so every one of them must raise it by itself.
  for (const char* text : {"a", "\n", "\t", "b\r"}) {
    t.Write(text);
    EXPECT_GT(t.Revision(), r) << text;
    r = t.Revision();
  }
  // Column 0 of a row begun by "\n": nothing to erase, nothing changes.
  EXPECT_FALSE(t.EraseBack());
  EXPECT_EQ(t.Revision(), r);
  t.Write("z");
  r = t.Revision();
  EXPECT_TRUE(t.EraseBack());
  EXPECT_GT(t.Revision(), r);
}

// Gives each test a directory of its own, named after the process and the test so that runs side
// by side do not share files, and removes it afterwards.
class TerminalLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tambrix-terminal-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Goes through local time, so the expected line follows the machine's time zone. It relies on
  // FormatDateLine itself; the layout is checked against fixed text in TerminalDateLineTest.
  static std::string DateLine(std::time_t now) {
    std::tm when{};
    localtime_r(&now, &when);
    return FormatDateLine(when);
  }

  std::filesystem::path dir_;
};

TEST_F(TerminalLogTest, LogHoldsTheDateLineThenTheRawBytes) {
  const auto path = dir_ / "log.txt";
  {
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the log is opened.
    std::ofstream(path) << "old content that must go";
  }
  const std::time_t now = 1709543107;
  // The log keeps bytes that the rows ignore, such as \x01, and gets no line break where the 30
  // letters wrap at 10 columns.
  const std::string raw = std::string("a\tb\r\nc\x01\x7f\xFC", 9) + std::string(30, 'w') + "\n";
  {
    Terminal t(10, 4, 10);
    ASSERT_TRUE(t.OpenLog(path.string(), now));
    EXPECT_TRUE(t.Logging());
    t.Write(raw.substr(0, 4));
    t.FlushLog();
    EXPECT_EQ(ReadFile(path), DateLine(now) + raw.substr(0, 4));
    t.Write(raw.substr(4));
  }  // the destructor closes and flushes
  EXPECT_EQ(ReadFile(path), DateLine(now) + raw);
}

// While the buffer fills, only whole rows reach the file; the row being
// written follows with FlushLog.
TEST_F(TerminalLogTest, BufferedLogWritesWholeRowsUntilFlushed) {
  const auto path = dir_ / "log.txt";
  const std::time_t now = 1709543107;
  Terminal t(10, 4, 10);
  ASSERT_TRUE(t.OpenLog(path.string(), now));
  std::string written;
  // Counts on the date line being in the file once OpenLog returns; the loop then runs until the
  // first buffered rows follow it.
  for (int i = 0; ReadFile(path).size() == DateLine(now).size(); ++i) {
    ASSERT_LT(i, 100000) << "nothing reached the file";
    const std::string row = "\n  x=" + std::to_string(i) + "    y=" + std::to_string(2 * i);
    t.Write(row);
    written += row;
  }
  const std::string file = ReadFile(path);
  // A row's line feed comes first in its text, so the last byte in the file opens a row whose
  // remainder is still in the buffer.
  ASSERT_EQ(file.back(), '\n');
  EXPECT_EQ(file, DateLine(now) + written.substr(0, file.size() - DateLine(now).size()));
  t.FlushLog();
  EXPECT_EQ(ReadFile(path), DateLine(now) + written);
}

// The log goes out in writes that a kill can tear no row with, but for the
// one a write carries across a page boundary of the file: each write ends
// before a line feed (or at the end), crosses at most one boundary, and only
// its first row reaches across it. Rows of every length, from any offset.
TEST(TerminalLogWrites, CrossAPageBoundaryWithTheFirstRowOnly) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    while (text.size() < 20000) {
      // About one row in eight may be up to 8999 bytes long, enough to reach across two page
      // boundaries; the others stay below 120.
      const std::size_t length = random() % 8 == 0 ? random() % 9000 : random() % 120;
      text += '\n' + std::string(length, static_cast<char>('a' + round % 26));
    }
    long long offset = static_cast<long long>(random() % 10000);
    std::size_t done = 0;
    while (done < text.size()) {
      const std::string_view rest(text.data() + done, text.size() - done);
      const std::size_t n = LogWriteLength(rest, offset);
      ASSERT_GT(n, 0u);
      ASSERT_LE(n, rest.size());
      const std::string_view piece = rest.substr(0, n);
      if (n < rest.size()) {
        ASSERT_EQ(rest[n], '\n') << "a write ends inside a row";
      }
      const long long firstPage = offset / 4096;
      // Takes the last byte written, not the one after it: 96 bytes from offset 4000 end at 4095,
      // still in page 0.
      const long long lastPage = (offset + static_cast<long long>(n) - 1) / 4096;
      // The piece begins with its first row's own line feed, so the search from 1 finds the start
      // of the second row.
      const std::size_t lineFeed = piece.find('\n', 1);
      if (lastPage != firstPage) {
        // From offset 4000, 96 bytes lie before the boundary. A second row starting at 96 would
        // begin right on the new page, so the first row must be longer than that to be the one
        // that crosses.
        const std::size_t before = static_cast<std::size_t>((firstPage + 1) * 4096 - offset);
        ASSERT_TRUE(lineFeed == std::string_view::npos || lineFeed > before)
            << "a row other than the first reaches across the boundary";
      }
      if (lastPage > firstPage + 1) {
        ASSERT_EQ(lineFeed, std::string_view::npos) << "rows across two boundaries";
      }
      done += n;
      offset += static_cast<long long>(n);
    }
  }
}

// A write that fails (here: the file size limit, as on a full disk) cuts the
// file back to its last complete row, stops the log and is told once.
TEST_F(TerminalLogTest, FailedWriteCutsBackToWholeRowsAndStops) {
  const auto path = dir_ / "log.txt";
  // The size limit and the ignored signal stay in the child and do not affect the tests that
  // follow.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the
    // process.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 100000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Terminal t(10, 4, 10);
    // The child leaves through _exit, so it does not run the test program's exit handlers, and the
    // different codes tell which check failed.
    if (!t.OpenLog(path.string(), 0)) ::_exit(10);
    // The rows come to about 229000 bytes, well past the limit of 100000.
    for (int i = 0; i < 20000; ++i) t.Write("\n row " + std::to_string(i) + " ");
    t.FlushLog();
    if (!t.TakeLogFailure()) ::_exit(11);
    if (t.TakeLogFailure()) ::_exit(12);  // told once
    if (t.Logging()) ::_exit(13);
    // Output after the failure must not raise a second one.
    t.Write("\n more");
    t.FlushLog();
    ::_exit(t.TakeLogFailure() ? 14 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string file = ReadFile(path);
  ASSERT_GT(file.size(), 50000u);
  ASSERT_LE(file.size(), 100000u);
  EXPECT_EQ(file.back(), '\n');
  // Rows follow each other without a gap: the file is the start of the text.
  std::string expected = DateLine(0);
  for (int i = 0; expected.size() < file.size(); ++i) expected += "\n row " + std::to_string(i) + " ";
  EXPECT_EQ(file, expected.substr(0, file.size()));
}

TEST_F(TerminalLogTest, UncreatableLogLeavesNoLog) {
  Terminal t(10, 4, 10);
  // The directory "missing" does not exist, so the file cannot be created; the rows must work all
  // the same.
  EXPECT_FALSE(t.OpenLog((dir_ / "missing" / "log.txt").string(), 0));
  EXPECT_FALSE(t.Logging());
  t.Write("still works");
  EXPECT_EQ(t.Row(0), "still work");
  EXPECT_EQ(t.Row(1), "s");
}

TEST(TerminalDateLineTest, Formats) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 stand for March 2024.
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  when.tm_wday = 1;
  EXPECT_EQ(FormatDateLine(when), "Mon Mar 04 09:05:07 2024\n");

  when.tm_wday = 0;
  when.tm_mon = 11;
  when.tm_year = -1000;  // year 900 keeps the width of four
  EXPECT_EQ(FormatDateLine(when), "Sun Dec 04 09:05:07  900\n");

  when.tm_wday = 7;
  when.tm_mon = -1;
  EXPECT_EQ(FormatDateLine(when), "??? ??? 04 09:05:07  900\n");
  when.tm_wday = -5;
  when.tm_mon = 12;
  EXPECT_EQ(FormatDateLine(when).substr(0, 8), "??? ??? ");
}

}  // namespace
}  // namespace kit
