// SPDX-License-Identifier: GPL-3.0-or-later
// Console line editing and the conversion of typed lines to numbers.
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include "platform/core/terminal.h"
#include "tests/missing.h"

namespace kit {
namespace {

// Bytes from 128 to 254 are taken like ASCII text; the control bytes, 127 and 255 are refused and
// leave the line as it was.
TEST(ConsoleLineTest, AcceptsPrintableBytesUpToTheCap) {
  ConsoleLine line;
  // DEL (127) is what the Delete key sends: a control character.
  for (int ch : {0, 8, 10, 13, 27, 31, 127, 255}) {
    EXPECT_FALSE(line.Insert(static_cast<std::uint8_t>(ch))) << ch;
  }
  EXPECT_EQ(line.Text(), "");
  for (int ch : {32, 126, 128, 254}) EXPECT_TRUE(line.Insert(static_cast<std::uint8_t>(ch))) << ch;
  EXPECT_EQ(line.Text(), "\x20\x7e\x80\xfe");

  while (line.Text().size() < static_cast<std::size_t>(kConsoleLineMax)) ASSERT_TRUE(line.Insert('x'));
  EXPECT_FALSE(line.Insert('y'));  // the 256th
  EXPECT_EQ(line.Text().size(), 255u);
  // A refused key must not damage a full line: removing one character makes room for exactly one
  // more.
  EXPECT_TRUE(line.Backspace());
  EXPECT_TRUE(line.Insert('y'));
  EXPECT_EQ(line.Text().back(), 'y');
}

// The console echoes each taken key and erases the echo on Backspace: every
// key the line takes must take a cell on the screen, and DEL takes none, or
// the line and the screen drift apart (Delete then 5 must read 5).
TEST(ConsoleLineTest, EchoStaysInStepWithTheLine) {
  // The echo is driven only by what Insert and Backspace return. Here a, b and 5 are taken and
  // echoed, the other three are refused, and the final Backspace removes the 5 from both the line
  // and the screen.
  ConsoleLine line;
  Terminal echo(10, 1, 0);
  for (int ch : {0x61, 0x62, 0x7f, 0x08, 0x1b, 0x35}) {  // a, b, DEL, BS, ESC, 5
    if (line.Insert(static_cast<std::uint8_t>(ch))) echo.Write(std::string(1, static_cast<char>(ch)));
  }
  if (line.Backspace()) echo.EraseBack();
  EXPECT_EQ(line.Text(), "ab");
  EXPECT_EQ(echo.Row(0), "ab");
  EXPECT_EQ(echo.CursorColumn(), 2);
}

// Backspace on an empty line returns false, both at the start and after Take has emptied it, so a
// caller knows not to erase a cell.
TEST(ConsoleLineTest, BackspaceAndTake) {
  ConsoleLine line;
  EXPECT_FALSE(line.Backspace());
  line.Insert('1');
  line.Insert('2');
  EXPECT_TRUE(line.Backspace());
  EXPECT_EQ(line.Text(), "1");
  line.Insert('5');
  EXPECT_EQ(line.Take(), "15");
  EXPECT_EQ(line.Text(), "");
  EXPECT_FALSE(line.Backspace());
  EXPECT_EQ(line.Take(), "");
}

// Keys in a readable notation: '<' Left, '>' Right, '[' Home, ']' End,
// '#' Backspace, '~' Delete; every other byte is typed. The result of the
// last key is returned.
bool Press(ConsoleLine& line, std::string_view keys) {
  // With no keys at all the result stays false. The notation's own characters, such as '#' or '<',
  // cannot be typed through this helper.
  bool result = false;
  for (char k : keys) {
    switch (k) {
      case '<': result = line.Move(Key::Left); break;
      case '>': result = line.Move(Key::Right); break;
      case '[': result = line.Move(Key::Home); break;
      case ']': result = line.Move(Key::End); break;
      case '#': result = line.Backspace(); break;
      case '~': result = line.Delete(); break;
      // The cast keeps byte 255 as 255 where char is signed. Control bytes come through here too,
      // so the cases can check that Insert refuses them.
      default: result = line.Insert(static_cast<std::uint8_t>(k));
    }
  }
  return result;
}

TEST(ConsoleLineTest, EditingKeys) {
  struct Case {
    const char* name;
    const char* keys;
    const char* text;
    int cursor;
    bool lastTaken;  // what the last key returned
  };
  // A key that changes nothing returns false: a move at either end, Backspace at the start, Delete
  // at the end, a refused byte. Traced: "1x3<#" types three characters, steps back to cursor 2 and
  // removes the x before it, leaving "13" with the cursor at 1.
  const Case cases[] = {
      {"typing appends", "abc", "abc", 3, true},
      {"left steps back", "abc<", "abc", 2, true},
      {"left stops at the start", "ab<<<", "ab", 0, false},
      {"right stops at the end", "ab<>>", "ab", 2, false},
      {"home", "abc[", "abc", 0, true},
      {"end", "abc[]", "abc", 3, true},
      {"home at the start", "[", "", 0, false},
      {"insert in the middle", "13<2", "123", 2, true},
      {"insert at the start", "23[1", "123", 1, true},
      {"backspace removes before the cursor", "1x3<#", "13", 1, true},
      {"backspace at the end", "12#", "1", 1, true},
      {"backspace at the start", "12[#", "12", 0, false},
      {"delete removes at the cursor", "1x3<<~", "13", 1, true},
      {"delete at the start", "x12[~", "12", 0, true},
      {"delete at the end", "12~", "12", 2, false},
      {"control byte in the middle", "ab<\t", "ab", 1, false},
      {"DEL in the middle", "ab<\x7f", "ab", 1, false},
      {"byte 255 in the middle", "ab<\xff", "ab", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleLine line;
    EXPECT_EQ(Press(line, c.keys), c.lastTaken);
    EXPECT_EQ(line.Text(), c.text);
    EXPECT_EQ(line.Cursor(), c.cursor);
  }
}

// The cap counts the whole text, not the part before the cursor. The line is an 'a' and 254 times
// 'x', with the cursor at 1. The refused 'y' leaves the cursor there, Delete removes one 'x', and
// the next 'y' takes its place, giving "ayx" and cursor 2.
TEST(ConsoleLineTest, CapHoldsWithTheCursorInTheMiddle) {
  ConsoleLine line;
  line.Insert('a');
  while (line.Text().size() < static_cast<std::size_t>(kConsoleLineMax)) ASSERT_TRUE(line.Insert('x'));
  line.Move(Key::Home);
  line.Move(Key::Right);
  EXPECT_FALSE(line.Insert('y'));
  EXPECT_EQ(line.Cursor(), 1);
  EXPECT_TRUE(line.Delete());  // room for one
  EXPECT_TRUE(line.Insert('y'));
  EXPECT_FALSE(line.Insert('z'));
  EXPECT_EQ(line.Text().size(), 255u);
  EXPECT_EQ(line.Text().substr(0, 3), "ayx");
  EXPECT_EQ(line.Cursor(), 2);
}

// Take must reset the cursor along with the text. A cursor left behind would point past the end of
// the empty line when the next key is inserted.
TEST(ConsoleLineTest, TakeGivesTheTextAndEmptiesTheLine) {
  ConsoleLine line;
  Press(line, "12<<0");
  EXPECT_EQ(line.Take(), "012");
  EXPECT_EQ(line.Text(), "");
  EXPECT_EQ(line.Cursor(), 0);
  EXPECT_FALSE(line.Move(Key::End));
  Press(line, "5");
  EXPECT_EQ(line.Take(), "5");
}

// The field of `width` cells that shows the line scrolls with the cursor.
TEST(ConsoleLineTest, FieldScrollsWithTheCursor) {
  struct Case {
    const char* name;
    const char* keys;
    int first;  // first character shown in 8 cells
  };
  const std::string long26 = "abcdefghijklmnopqrstuvwxyz";
  // The caret needs a cell of its own, so 8 cells show 7 characters when the cursor is at the end:
  // 26 letters start at 26 - 7 = 19. Eight steps left put the cursor at 18, and the field follows
  // to 18. Three Backspaces leave 23 characters, so the field starts at 16 and stays filled.
  const Case cases[] = {
      {"short line from the start", "abc", 0},
      {"seven characters and the caret fill the field", "abcdefg", 0},
      {"the eighth scrolls by one", "abcdefgh", 1},
      {"cursor at the end shows the tail", "abcdefghijklmnopqrstuvwxyz", 19},
      {"home shows the start", "abcdefghijklmnopqrstuvwxyz[", 0},
      {"moving within the field does not scroll", "abcdefghijklmnopqrstuvwxyz<<<<<<<", 19},
      {"moving past its left edge scrolls by one", "abcdefghijklmnopqrstuvwxyz<<<<<<<<", 18},
      {"moving past its right edge scrolls by one", "abcdefghijklmnopqrstuvwxyz[>>>>>>>>", 1},
      {"deleting at the end scrolls back", "abcdefghijklmnopqrstuvwxyz###", 16},
      {"deleting before the field draws the text in", "abcdefghijklmnopqrstuvwxyz[~~~~~~~~~~~~~~~~~~]", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleLine line;
    // The field follows every key, as the echo does.
    for (char k : std::string_view(c.keys)) {
      // Scroll keeps its position between calls, so it has to run after each key. With the cursor
      // at 19, any start from 12 to 19 would show it; only the earlier position decides that it is
      // 19.
      Press(line, std::string_view(&k, 1));
      line.Scroll(8);
    }
    // Asking again without a key in between must not move the field.
    EXPECT_EQ(line.Scroll(8), c.first);
  }
}

// The console row while a line is edited after a prompt, and the rows that
// entering it leaves: the same as typing the line plainly would.
TEST(ConsoleEchoTest, ShowsTheFieldAroundTheCursor) {
  // The terminal is 20 columns wide and the prompt takes 5, which leaves columns 5 to 19 for the
  // field.
  Terminal console(20, 1, 10);
  console.Write("\n ?   ");
  ConsoleEcho echo;
  echo.Begin(console);
  ConsoleLine line;
  struct Step {
    const char* keys;
    const char* row;
    int caret;
  };
  // The steps build on each other, as the line is not emptied between them. After the second it
  // holds 28 characters, and the row shows the last 14. After Home and three steps right the
  // cursor stands on the b, which Delete removes, so one more letter, n, comes in at the right
  // edge.
  const Step steps[] = {
      {"12", " ?   12", 7},
      // 15 cells after the prompt: 14 characters and the caret.
      {"abcdefghijklmnopqrstuvwxyz", " ?   mnopqrstuvwxyz", 19},
      {"[", " ?   12abcdefghijklm", 5},
      {">>>~", " ?   12acdefghijklmn", 8},
      {"[~~~~~~~~~~~~~~~~~~~~~~~~~~~~", " ?   ", 5},  // empty: the prompt as it was
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    for (char k : std::string_view(step.keys)) {
      // Show is called only for keys the line took; a refused key leaves the row as it is.
      if (Press(line, std::string_view(&k, 1))) echo.Show(console, line);
    }
    EXPECT_EQ(console.Row(console.CursorRow()), std::string_view(step.row));
    EXPECT_EQ(console.CursorColumn(), step.caret);
    // The empty first row and the prompt's row. However long the line gets, editing must not wrap
    // into a third.
    EXPECT_EQ(console.RowCount(), 2);
  }
}

// The line takes over the whole row, prompt included, when too few cells remain beside the prompt.
// Once the line is empty again the prompt must come back with the cursor behind it, so the echo
// has to keep what the row held at Begin.
TEST(ConsoleEchoTest, PromptLeavingLittleRoomGivesTheLineTheRow) {
  Terminal console(20, 1, 10);
  console.Write("\nEndwert x: 5.00000");  // 18 columns, 2 left
  ConsoleEcho echo;
  echo.Begin(console);
  ConsoleLine line;
  Press(line, "123");
  echo.Show(console, line);
  EXPECT_EQ(console.Row(console.CursorRow()), "123");
  EXPECT_EQ(console.CursorColumn(), 3);
  Press(line, "###");
  echo.Show(console, line);
  EXPECT_EQ(console.Row(console.CursorRow()), "Endwert x: 5.00000");
  EXPECT_EQ(console.CursorColumn(), 18);
}

// Editing shows a scrolled field in one row, while plain typing wraps. Commit has to turn the
// first into the second: a prompt of 5 columns and 36 characters make 41, so the text ends in a
// third row with one character in it.
TEST(ConsoleEchoTest, EnteredLineLeavesTheRowsOfPlainTyping) {
  struct Case {
    const char* name;
    const char* prompt;
    const char* keys;  // edited
    const char* text;  // what they leave
  };
  const Case cases[] = {
      {"short line", "\n ?   ", "12", "12"},
      {"empty line", "\n ?   ", "", ""},
      {"line that wraps twice", "\n ?   ", "1234567890abcdefghijklmnopqrstuvwxyz",
       "1234567890abcdefghijklmnopqrstuvwxyz"},
      {"edited in the middle", "\n ?   ", "1234567890abcdefghijklmnopqrstuvwxyz[>~X]#",
       "1X34567890abcdefghijklmnopqrstuvwxy"},
      {"prompt after the previous answer", "Anfang x: ", "-5", "-5"},
      {"prompt filling the row", "\n12345678901234567890", "7", "7"},
      {"prompt leaving little room", "\n1234567890123456", "123456<<x", "1234x56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal console(20, 1, 10), plain(20, 1, 10);
    // Both terminals start with the same earlier answer. The prompt "Anfang x: " has no newline
    // and so continues that row, which means the echo can't assume that a prompt starts at column
    // 0.
    for (Terminal* t : {&console, &plain}) t->Write("\n a = ?   1");
    console.Write(c.prompt);
    ConsoleEcho echo;
    echo.Begin(console);
    ConsoleLine line;
    for (char k : std::string_view(c.keys)) {
      if (Press(line, std::string_view(&k, 1))) echo.Show(console, line);
    }
    // Take empties the line, so the text has to be held here for Commit.
    const std::string text = line.Take();
    EXPECT_EQ(text, c.text);
    echo.Commit(console, text);
    plain.Write(std::string(c.prompt) + c.text);
    // Must stop the test on a mismatch, since the loop below reads the same row numbers from both
    // terminals.
    ASSERT_EQ(console.RowCount(), plain.RowCount());
    for (int i = 0; i < plain.RowCount(); ++i) EXPECT_EQ(console.Row(i), plain.Row(i)) << i;
    EXPECT_EQ(console.CursorColumn(), plain.CursorColumn());
  }
}

struct ConversionCase {
  std::string text;
  int integer;
  double real;
};

// Both conversions skip leading white space, read the longest number they can and ignore the rest;
// no number gives 0. They stop at different places: "1e3" is 1 as an integer and 1000 as a real,
// "0x1p4" is 0 and 16. Integers outside the int range saturate at INT_MAX or INT_MIN.
TEST(ConsoleParseTest, ConversionTable) {
  const ConversionCase cases[] = {
      {"", 0, 0.0},
      {"-3", -3, -3.0},
      {"+4", 4, 4.0},
      {"  7x", 7, 7.0},
      {" \t\n\v\f\r12", 12, 12.0},
      {"1,5", 1, 1.0},
      {"1.5", 1, 1.5},
      {"-.25", 0, -0.25},
      {"abc", 0, 0.0},
      {"- 3", 0, 0.0},
      {"+-3", 0, 0.0},
      {"1e3", 1, 1000.0},
      {"2.5E-2", 2, 0.025},
      {"0x1p4", 0, 16.0},
      {"007", 7, 7.0},
      {"2147483647", INT_MAX, 2147483647.0},
      {"-2147483648", INT_MIN, -2147483648.0},
      {"2147483648", INT_MAX, 2147483648.0},
      {"-2147483649", INT_MIN, -2147483649.0},
      {"99999999999", INT_MAX, 99999999999.0},
      {"-99999999999", INT_MIN, -99999999999.0},
      {"123456789012345678901234567890", INT_MAX, 123456789012345678901234567890.0},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIntC(c.text), c.integer);
    EXPECT_EQ(ParseRealC(c.text), c.real);
  }
}

// True when reading the number stops at a comma with a digit right behind it. Digits before the
// comma are not required, so ",5" counts, and "1.5,3" counts because reading stops at its comma.
// In "1 ,5" it stops at the blank and in "a,5" at the letter, so neither does.
TEST(ConsoleParseTest, DecimalCommaIsRecognised) {
  struct Case {
    const char* text;
    bool comma;
  };
  const Case cases[] = {
      {"1,5", true},      {",5", true},       {"  -,25", true},  {"-2,25e3", true},
      {"1.5,3", true},    {"1,", false},      {"1,x", false},    {"1.5", false},
      {"a,5", false},     {"1 ,5", false},    {"", false},       {",", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StopsAtDecimalComma(c.text), c.comma) << c.text;
}

// Overflow gives infinity and underflow gives 0, neither being an error.
TEST(ConsoleParseTest, RealSpecialValues) {
  EXPECT_EQ(ParseRealC("1e400"), HUGE_VAL);
  EXPECT_EQ(ParseRealC("-inf"), -HUGE_VAL);
  EXPECT_EQ(ParseRealC("Infinity"), HUGE_VAL);
  EXPECT_TRUE(std::isnan(ParseRealC("nan")));
  EXPECT_EQ(ParseRealC("1e-400"), 0.0);
  // The view is not terminated: only its own characters count.
  const std::string text = "2.512345";
  // The characters behind the view are digits too: reading past its end would give 2.512345
  // instead of 2.5.
  EXPECT_EQ(ParseRealC(std::string_view(text).substr(0, 3)), 2.5);
  EXPECT_EQ(ParseIntC(std::string_view(text).substr(0, 1)), 2);
  // Longer than a console line.
  EXPECT_EQ(ParseRealC(std::string(400, ' ') + "3.25"), 3.25);
}

TEST(ConsoleParseTest, RealIgnoresTheProcessLocale) {
  // Any locale with a decimal comma will do.
  const char* found = nullptr;
  // setlocale returns null for a locale that is not installed and leaves the current one in force,
  // so the names can be tried in turn.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
    if ((found = std::setlocale(LC_ALL, name)) != nullptr) break;
  }
  if (found == nullptr) {
    SKIP_FOR_MISSING("no locale with a decimal comma (de_DE.UTF-8) is installed; scripts/deps "
                     "test creates it, or root: uncomment 'de_DE.UTF-8 UTF-8' in "
                     "/etc/locale.gen and run locale-gen");
  }
  const double point = ParseRealC("1.5");
  const double comma = ParseRealC("1,5");
  // Back to "C" before the checks, so that the later tests in this process don't run with a
  // decimal comma. A conversion that followed the locale would have read "1.5" as 1 and "1,5" as
  // 1.5.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(point, 1.5);
  EXPECT_EQ(comma, 1.0);
}

// The up-down control's arrows: from the field's number brought into range,
// one step, never past the range.
TEST(StepUpDownTest, StepsWithinTheRange) {
  // The range is 0 to 12. The field's number is clamped before the step and the result again after
  // it: "99" becomes 12 and then 11, "-5" becomes 0 and then 1, and 12 with a step up stays 12.
  struct Case {
    const char* name;
    const char* field;
    int delta;
    int value;
  } cases[] = {
      {"up", "4", 1, 5},
      {"down", "4", -1, 3},
      {"a typed fraction counts as its integer part", "2.7", 1, 3},
      {"a field without a number is 0", "x", 1, 1},
      {"the top stays", "12", 1, 12},
      {"above the range: from the top", "99", -1, 11},
      {"below the range: from the bottom", "-5", 1, 1},
      {"the bottom stays", "0", -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepUpDown(c.field, 0, 12, c.delta), c.value) << c.name;
  }
}

}  // namespace
}  // namespace kit
