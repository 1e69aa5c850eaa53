// SPDX-License-Identifier: GPL-3.0-or-later
// The text model: a terminal's text as shown, between places, and what
// changed since a revision.
#include "platform/core/terminal_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/core/console.h"

namespace kit {
namespace {

TEST(TerminalTextTest, RowsAsShownInUtf8) {
  Terminal t(6, 2, 10);
  t.Write("Ma\xDF \xFC \n\nab   cdefg\t");
  // "Maß ü " loses its blank; the long row wraps; the tab's blanks go.
  EXPECT_EQ(TerminalText(t), "Ma\xC3\x9F \xC3\xBC\n\nab   c\ndefg");
  // Between two places: each row's part without its trailing blanks.
  EXPECT_EQ(TextBetween(t, TextPlace{0, 2}, TextPlace{2, 4}), "\xC3\x9F \xC3\xBC\n\nab");
  EXPECT_EQ(TextBetween(t, TextPlace{3, 1}, TextPlace{3, 3}), "ef");
  EXPECT_EQ(TextBetween(t, TextPlace{3, 3}, TextPlace{3, 1}), "");
  Terminal fresh(6, 2, 10);
  EXPECT_EQ(TerminalText(fresh), "");
}

// Offsets in the kept text and the rows that hold them, line feeds and the
// ends included: "ab" "\n" "" "\n" "cdef".
TEST(TerminalTextTest, OffsetsAndTheirRows) {
  Terminal t(6, 2, 10);
  t.Write("ab\n\ncdef");
  const struct {
    int offset, row;
  } rows[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {7, 2}, {8, 2}, {99, 2}};
  for (const auto& r : rows) EXPECT_EQ(RowAt(t, r.offset), r.row) << r.offset;
  const int starts[] = {0, 3, 4, 9};
  for (int index = 0; index <= 3; ++index) EXPECT_EQ(RowStart(t, index), starts[index]) << index;
  EXPECT_EQ(RowStart(t, 9), 9);  // kept within the rows
}

// Whoever held the text at revision R and takes TextSince(R) holds the text
// now: the change is the text from the first place changed on.
TEST(TerminalTextTest, TextSinceARevision) {
  struct Case {
    const char* name;
    std::function<void(Terminal&)> before, after;  // the writes before and after R
    long long from;
    const char* text;
    int scrollback = 99;
  };
  const Case cases[] = {
      {"text appended to the row", [](Terminal& t) { t.Write("abc"); },
       [](Terminal& t) { t.Write("de"); }, 3, "de"},
      {"a new row brings its line feed", [](Terminal& t) { t.Write("abc"); },
       [](Terminal& t) { t.Write("\nx"); }, 3, "\nx"},
      {"blanks that were not shown come with the text after them",
       [](Terminal& t) { t.Write("ab  "); }, [](Terminal& t) { t.Write("c"); }, 2, "  c"},
      {"blanks alone add nothing", [](Terminal& t) { t.Write("ab"); },
       [](Terminal& t) { t.Write("   \t"); }, 2, ""},
      {"nothing written", [](Terminal& t) { t.Write("ab\ncd"); }, [](Terminal&) {}, 5, ""},
      {"the cursor moved", [](Terminal& t) { t.Write("ab"); },
       [](Terminal& t) { t.Write("\r"); }, 2, ""},
      {"overwritten after a carriage return", [](Terminal& t) { t.Write("abc\nxyz"); },
       [](Terminal& t) { t.Write("\rX"); }, 4, "Xyz"},
      {"a wrap", [](Terminal& t) { t.Write("abcd"); },
       [](Terminal& t) { t.Write("efgh"); }, 4, "ef\ngh"},
      {"erased back over a wrap", [](Terminal& t) { t.Write("abcdefg"); },
       [](Terminal& t) {
         t.EraseBack();
         t.EraseBack();
       },
       5, ""},
      {"a row replaced from its first difference", [](Terminal& t) { t.Write("x\n? 12"); },
       [](Terminal& t) { t.ReplaceRow("? 1", 3); }, 5, ""},
      {"a row replaced with longer text", [](Terminal& t) { t.Write("x\n? 12"); },
       [](Terminal& t) { t.ReplaceRow("? 1.5", 5); }, 5, ".5"},
      {"characters, not bytes of UTF-8", [](Terminal& t) { t.Write("\xDF\xFC"); },
       [](Terminal& t) { t.Write("\xE4"); }, 2, "\xC3\xA4"},
      // Capacity 2: "a" and "b" leave; what held "a\nb" cannot be continued.
      {"rows that left the scroll-back", [](Terminal& t) { t.Write("a\nb"); },
       [](Terminal& t) { t.Write("\nc\nd"); }, 4, "c\nd", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal t(6, 1, c.scrollback);
    c.before(t);
    const std::uint64_t r = t.Revision();
    c.after(t);
    const TextChange change = TextSince(t, r);
    EXPECT_EQ(change.revision, t.Revision());
    EXPECT_EQ(change.from, c.from);
    EXPECT_EQ(change.text, c.text);
  }
}

// Random writes, erasures and replaced rows (ASCII: a byte is a character).
void RandomChange(std::mt19937& random, Terminal& t) {
  static const char* const kPieces[] = {"ab", "c  ", "\n", "\r", "\t", "xyz12345", " ", "q\nr"};
  const unsigned op = random() % 10;
  if (op < 6) {
    t.Write(kPieces[random() % std::size(kPieces)]);
  } else if (op < 8) {
    t.EraseBack();
  } else {
    const std::string row(random() % 9, static_cast<char>('k' + random() % 3));
    t.ReplaceRow(row, static_cast<int>(random() % 9));
  }
}

// Asked since any earlier revision, the change continues the text of then.
TEST(TerminalTextTest, ChangesSinceEveryRevisionContinueItsText) {
  std::mt19937 random(7);
  Terminal t(8, 2, 100000);  // no row leaves
  std::vector<std::pair<std::uint64_t, std::string>> then{{t.Revision(), ""}};
  for (int step = 0; step < 2000; ++step) {
    RandomChange(random, t);
    then.emplace_back(t.Revision(), TerminalText(t));
  }
  const std::string now = TerminalText(t);
  for (const auto& [revision, text] : then) {
    const TextChange change = TextSince(t, revision);
    ASSERT_LE(change.from, static_cast<long long>(text.size())) << "revision " << revision;
    ASSERT_EQ(text.substr(0, static_cast<std::size_t>(change.from)) + change.text, now)
        << "revision " << revision;
  }
}

// A reader that looks now and then, while rows leave the scroll-back, holds
// what the terminal shows.
TEST(TerminalTextTest, AReaderKeepsUpWhileRowsLeave) {
  std::mt19937 random(11);
  Terminal t(8, 2, 6);
  std::string held;  // from the terminal's first character on
  std::uint64_t seen = t.Revision();
  for (int step = 0; step < 5000; ++step) {
    RandomChange(random, t);
    if (random() % 4 != 0) continue;
    const TextChange change = TextSince(t, seen);
    // Past what the reader holds only where unseen rows left.
    ASSERT_TRUE(change.from <= static_cast<long long>(held.size()) ||
                change.from == t.DroppedCharacters())
        << "step " << step;
    held.resize(static_cast<std::size_t>(change.from), '?');
    held += change.text;
    seen = change.revision;
    ASSERT_EQ(held.substr(static_cast<std::size_t>(t.DroppedCharacters())), TerminalText(t))
        << "step " << step;
  }
  EXPECT_GT(t.DroppedRows(), 100);
}

}  // namespace
}  // namespace kit
