// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration strings: their items, keys and the one rule for integers.
#include "platform/core/config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kit {
namespace {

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

}  // namespace
}  // namespace kit
