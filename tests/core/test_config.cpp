// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration strings: their items, keys and the one rule for integers.
#include "platform/core/config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kit {
namespace {

// The whole text has to be an optional sign and decimal digits, with blanks or tabs allowed around
// them. Anything left over, as in "12x" or "1 2", gives no value instead of the leading 12 or 1. A
// number too long to hold is still a number: it saturates at 10^18 with its sign.
TEST(ConfigInt, OneRuleForEveryReader) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"1050", 1050},
      {"+7", 7},
      {"-12", -12},
      {" \t42\t ", 42},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-3", std::nullopt},
      {"12x", std::nullopt},
      {"50%", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999999999999999999", 1'000'000'000'000'000'000},
      {"-99999999999999999999999999", -1'000'000'000'000'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseConfigInt(c.text), c.value) << '"' << c.text << '"';
  // A NUL inside the text is no digit.
  EXPECT_EQ(ParseConfigInt(std::string_view("1\0" "2", 3)), std::nullopt);
}

// The empty item between the two commas counts, which makes six. The optional third argument of
// ConfigFind is the index to start from: the first "xs" is item 2, so a search from 3 finds the
// second one.
TEST(ConfigItems, KeysAreFoundTrimmedValuesAsWritten) {
  const auto items = ConfigItems("TITLE, x=50%,xs = 1050 ,xs=7,,bgcolor=e0e0e0");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0], "TITLE");
  EXPECT_EQ(ConfigFind(items, "x"), "50%");
  EXPECT_EQ(ConfigFind(items, "xs"), "1050");  // the first of two
  EXPECT_EQ(ConfigFind(items, "xs", 3), "7");
  EXPECT_EQ(ConfigFind(items, "bgcolor"), "e0e0e0");
  EXPECT_EQ(ConfigFind(items, "ys"), std::nullopt);
  EXPECT_EQ(ConfigFind(items, "TITLE"), std::nullopt);  // no "=": a key without value
}

// The arguments after the key are the fallback, the lowest and the highest value. The clamp has to
// come before narrowing to int: 99999999999 exceeds a 32-bit int, yet must give 8192.
TEST(ConfigInt, KeyedIntegerClampedOrFallback) {
  const auto items = ConfigItems("T,x=50%,y=150%,xs=99999999999,ys=-3,a=7x,b=,c=+12 ,d=%");
  EXPECT_EQ(ConfigInt(items, "x", 1, 0, 100), 50);     // a percentage reads as its number
  EXPECT_EQ(ConfigInt(items, "y", 1, 0, 100), 100);    // clamped to the top
  EXPECT_EQ(ConfigInt(items, "xs", 1, 100, 8192), 8192);
  EXPECT_EQ(ConfigInt(items, "ys", 1, 100, 8192), 100);  // clamped to the bottom
  EXPECT_EQ(ConfigInt(items, "a", 17, 0, 100), 17);    // no integer: the fallback
  EXPECT_EQ(ConfigInt(items, "b", 17, 0, 100), 17);
  EXPECT_EQ(ConfigInt(items, "c", 17, 0, 100), 12);
  EXPECT_EQ(ConfigInt(items, "d", 17, 0, 100), 17);    // a bare percent sign
  EXPECT_EQ(ConfigInt(items, "missing", 17, 0, 100), 17);
}

// One to six hex digits form the number, filled from the right, so "abc" is 0x000ABC and not a
// doubled 0xAABBCC. Seven digits, a sign or a "0x" prefix give the fallback.
TEST(ConfigColour, NamesAndHexDigits) {
  struct Case {
    const char* value;
    std::uint32_t colour;
  };
  // Differs from every colour the cases parse to, so a fallback can't pass for a parsed value.
  constexpr std::uint32_t kFallback = 0x123456;
  const Case cases[] = {
      {"white", 0xFFFFFF},   {"WHITE", 0xFFFFFF},   {"Black", 0x000000},
      {"e0e0e0", 0xE0E0E0},  {"E0e0E0", 0xE0E0E0},  {"ff", 0x0000FF},
      {"0", 0x000000},       {" abc ", 0x000ABC},   {"", kFallback},
      {"1234567", kFallback}, {"12g456", kFallback}, {"0x1234", kFallback},
      {"red", kFallback},    {"-1", kFallback},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("bgcolor=") + c.value;
    EXPECT_EQ(ConfigColour(ConfigItems(text), "bgcolor", kFallback), c.colour) << '"' << c.value << '"';
  }
  EXPECT_EQ(ConfigColour(ConfigItems("x=1"), "bgcolor", kFallback), kFallback);
}

}  // namespace
}  // namespace kit
