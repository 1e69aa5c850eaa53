// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between UTF-8 and Windows-1252.
#include "platform/core/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

// Entry i belongs to byte 0x80 + i. The five bytes without a character of their own (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the code point of the same number, so no byte is lost on the way back.
TEST(Cp1252Test, HighControlRangeMapsToTheStandardCodePoints) {
  const char32_t expected[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (int b = 0x80; b <= 0x9F; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(Cp1252ToUnicode(static_cast<std::uint8_t>(b)), expected[b - 0x80]);
    EXPECT_EQ(UnicodeToCp1252(expected[b - 0x80]), b);
  }
}

TEST(Cp1252Test, EveryByteRoundTripsThroughUnicode) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t code = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
    // Outside 0x80 to 0x9F, byte and code point are the same number.
    if (b < 0x80 || b >= 0xA0) {
      EXPECT_EQ(code, static_cast<char32_t>(b));
    }
    EXPECT_EQ(UnicodeToCp1252(code), b);
    // Built with an explicit length, so that byte 0 makes a string of one character and not an
    // empty one.
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte);
  }
}

// The result is an int, so that -1 stays apart from all 256 byte values.
TEST(Cp1252Test, CodePointsWithoutAByte) {
  // U+0080 is not 0x80 (that is the euro sign); the others lie outside the code page.
  for (char32_t code : {U'\u0080', U'\u009F', U'\u2192', U'\u4E2D', U'\U0001F600', U'\u0100'}) {
    EXPECT_EQ(UnicodeToCp1252(code), -1) << static_cast<unsigned>(code);
  }
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  // Stands in for whatever has no byte; 0 drops it instead.
  char replacement;
  std::string expected;
};

TEST(Cp1252Test, Utf8ToCp1252Conversions) {
  const Utf8Case cases[] = {
      {"ascii", "x = 3\n\t", '?', "x = 3\n\t"},
      {"umlaut", "f\xC3\xBCr", '?', "f\xFCr"},
      {"euro", "\xE2\x82\xAC", '?', "\x80"},
      {"german", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", '?', "\xC4\xD6\xDC\xDF"},
      {"quotes dash", "\xE2\x80\x9E" "a\xE2\x80\x9C\xE2\x80\x93", '?', "\x84" "a\x93\x96"},
      {"undefined C1", "\xC2\x81\xC2\x9D", '?', "\x81\x9D"},
      {"arrow replaced", "a\xE2\x86\x92" "b", '?', "a?b"},
      {"cjk dropped", "a\xE4\xB8\xAD" "b", 0, "ab"},
      {"emoji replaced once", "\xF0\x9F\x98\x80", '?', "?"},
      {"lone continuation", "a\x80" "b", '?', "a?b"},
      {"overlong slash", "\xC0\xAF", '?', "??"},
      {"overlong 3 byte", "\xE0\x80\xAF", '?', "???"},
      {"surrogate", "\xED\xA0\x80", '?', "???"},
      {"above max", "\xF4\x90\x80\x80", '?', "????"},
      {"F5 lead", "\xF5\x80", '?', "??"},
      {"truncated at end", "ab\xE2\x82", '?', "ab??"},
      {"truncated before ascii", "\xC3" "a", '?', "?a"},
      {"malformed dropped", "a\xFF\xC3" "b", 0, "ab"},
      {"custom replacement", "\xE2\x86\x92", '#', "#"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8, c.replacement), c.expected) << c.name;
  }
}

// One byte becomes one, two or three: 0x9F is U+0178 and gives C5 B8, while 0x80 is U+20AC and
// gives E2 82 AC.
TEST(Cp1252Test, Cp1252ToUtf8EncodesEveryByte) {
  EXPECT_EQ(Cp1252ToUtf8("f\xFCr"), "f\xC3\xBCr");
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Cp1252ToUtf8("\x81\x9F"), "\xC2\x81\xC5\xB8");
  EXPECT_EQ(Cp1252ToUtf8("a\xA0" "b"), "a\xC2\xA0" "b");
  // A NUL is an ordinary byte here, hence the explicit length of 3.
  EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace kit
