// Console line editing and the conversion of typed lines to numbers.
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include "platform/core/terminal.h"

namespace kit {
namespace {

TEST(ConsoleLineTest, AcceptsPrintableBytesUpToTheCap) {
  ConsoleLine line;
  // DEL (127) is what the Delete key sends: a control character.
  for (int ch : {0, 8, 10, 13, 27, 31, 127, 255}) {
    EXPECT_FALSE(line.Key(static_cast<std::uint8_t>(ch))) << ch;
  }
  EXPECT_EQ(line.Text(), "");
  for (int ch : {32, 126, 128, 254}) EXPECT_TRUE(line.Key(static_cast<std::uint8_t>(ch))) << ch;
  EXPECT_EQ(line.Text(), "\x20\x7e\x80\xfe");

  while (line.Text().size() < static_cast<std::size_t>(kConsoleLineMax)) ASSERT_TRUE(line.Key('x'));
  EXPECT_FALSE(line.Key('y'));  // the 256th
  EXPECT_EQ(line.Text().size(), 255u);
  EXPECT_TRUE(line.Backspace());
  EXPECT_TRUE(line.Key('y'));
  EXPECT_EQ(line.Text().back(), 'y');
}

// The console echoes each taken key and erases the echo on Backspace: every
// key the line takes must take a cell on the screen, and DEL takes none, or
// the line and the screen drift apart (Delete then 5 must read 5).
TEST(ConsoleLineTest, EchoStaysInStepWithTheLine) {
  ConsoleLine line;
  Terminal echo(10, 1, 0);
  for (int ch : {0x61, 0x62, 0x7f, 0x08, 0x1b, 0x35}) {  // a, b, DEL, BS, ESC, 5
    if (line.Key(static_cast<std::uint8_t>(ch))) echo.Write(std::string(1, static_cast<char>(ch)));
  }
  if (line.Backspace()) echo.EraseBack();
  EXPECT_EQ(line.Text(), "ab");
  EXPECT_EQ(echo.Row(0), "ab");
  EXPECT_EQ(echo.CursorColumn(), 2);
}

TEST(ConsoleLineTest, BackspaceAndTake) {
  ConsoleLine line;
  EXPECT_FALSE(line.Backspace());
  line.Key('1');
  line.Key('2');
  EXPECT_TRUE(line.Backspace());
  EXPECT_EQ(line.Text(), "1");
  line.Key('5');
  EXPECT_EQ(line.Take(), "15");
  EXPECT_EQ(line.Text(), "");
  EXPECT_FALSE(line.Backspace());
  EXPECT_EQ(line.Take(), "");
}

struct ConversionCase {
  std::string text;
  int integer;
  double real;
};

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

TEST(ConsoleParseTest, RealSpecialValues) {
  EXPECT_EQ(ParseRealC("1e400"), HUGE_VAL);
  EXPECT_EQ(ParseRealC("-inf"), -HUGE_VAL);
  EXPECT_EQ(ParseRealC("Infinity"), HUGE_VAL);
  EXPECT_TRUE(std::isnan(ParseRealC("nan")));
  EXPECT_EQ(ParseRealC("1e-400"), 0.0);
  // The view is not terminated: only its own characters count.
  const std::string text = "2.512345";
  EXPECT_EQ(ParseRealC(std::string_view(text).substr(0, 3)), 2.5);
  EXPECT_EQ(ParseIntC(std::string_view(text).substr(0, 1)), 2);
  // Longer than a console line.
  EXPECT_EQ(ParseRealC(std::string(400, ' ') + "3.25"), 3.25);
}

TEST(ConsoleParseTest, RealIgnoresTheProcessLocale) {
  // Any locale with a decimal comma will do.
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
    if ((found = std::setlocale(LC_ALL, name)) != nullptr) break;
  }
  if (found == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma (de_DE.UTF-8) is installed; scripts/deps "
                    "test creates it, or root: uncomment 'de_DE.UTF-8 UTF-8' in "
                    "/etc/locale.gen and run locale-gen";
  }
  const double point = ParseRealC("1.5");
  const double comma = ParseRealC("1,5");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(point, 1.5);
  EXPECT_EQ(comma, 1.0);
}

}  // namespace
}  // namespace kit
