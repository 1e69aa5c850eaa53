// SPDX-License-Identifier: GPL-3.0-or-later
// printf-style formatting: the same bytes as the C library's vsnprintf for
// every conversion the system uses, over awkward values.
#include "platform/core/printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace kit {
namespace {

// Formats the same arguments twice, once through AppendPrintf and once through the C library's
// vsnprintf, and compares the two strings byte for byte. Ours and Theirs take the same limit,
// format and arguments, so a comparison means something only if both calls get an identical list.
// One test crosses a list of real formats with special and pseudo-random doubles; the other covers
// integers, characters, text, star widths and output cut at the limit.
std::string Ours(std::size_t limit, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The text already present shows that AppendPrintf appends, and that the limit counts the added
  // bytes alone: with limit 3, "abcdef%d" must still yield "abc" once the first byte is dropped.
  std::string out = "<";
  AppendPrintf(out, limit, format, args);
  va_end(args);
  return out.substr(1);
}

std::string Theirs(std::size_t limit, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf counts the terminating null in its size, so one extra byte leaves room for limit
  // characters.
  std::string out(limit + 1, '\0');
  int n = std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  // vsnprintf returns the length the uncut text would have. "abcdef%d" with 1 gives 7, which limit
  // 3 brings down to 3; an error gives an empty string.
  out.resize(std::min(static_cast<std::size_t>(n < 0 ? 0 : n), limit));
  return out;
}

// Every real conversion of the system's texts, over special values, rounding
// ties of every kind, subnormals, huge and tiny magnitudes and random bits.
TEST(Printf, RealsGiveTheCLibrarysBytes) {
  const char* const formats[] = {"%g",    "%f",    "%5.2f", "%7.3f", "%6.3f", "%6.2f",
                                 "%8.4f", "%4.2f", "%2.1f", "%e",    "%6.3e", "%-8.3f",
                                 "%+.0f", "% g",   "%#g",   "%010.4f"};
  std::vector<double> values = {0.0,
                                -0.0,
                                std::nan(""),
                                -std::nan(""),
                                HUGE_VAL,
                                -HUGE_VAL,
                                1e308,
                                -1.7976931348623157e308,
                                std::numeric_limits<double>::denorm_min(),
                                -4.9e-324,
                                2.2250738585072014e-308,
                                0.5,
                                1.5,
                                2.5,
                                0.125,
                                0.375,
                                2.675,
                                1.005,
                                0.0000005,
                                0.0000015,
                                9.9999e-5,
                                999999.5,
                                123456789.0,
                                1e15,
                                1e16,
                                1e17,
                                -15.000000000000002,
                                2160.05};
  // The fixed seed draws the same values on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    // Exact binary fractions are decimal ties at some precision.
    values.push_back(std::ldexp(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) -
                                                    1000000),
                                -static_cast<int>(random() % 30)));
  }
  for (const char* format : formats) {
    for (double v : values) {
      // The longest result, the largest negative double under "%f", takes 317 characters, so the
      // limit of 2000 cuts nothing here.
      ASSERT_EQ(Ours(2000, format, v), Theirs(2000, format, v)) << format << " " << v;
    }
  }
}

TEST(Printf, TextsIntegersAndTheCut) {
  struct Case {
    // Serves as a label in the failure message; the formats really used stand in the two calls,
    // and some labels differ from them.
    const char* format;
    std::string ours, theirs;
  };
  const char* utf8 = "Lösungen";
  const Case cases[] = {
      {"%d|%i|%2d|%-5i|%05d", Ours(200, "%d|%i|%2d|%-5i|%05d", -7, 2147483647, 5, -3, 42),
       Theirs(200, "%d|%i|%2d|%-5i|%05d", -7, 2147483647, 5, -3, 42)},
      {"%d", Ours(200, "%d", -2147483647 - 1), Theirs(200, "%d", -2147483647 - 1)},
      {"%c%c%c", Ours(200, "%c%c%c", 'a', 0, 'z'), Theirs(200, "%c%c%c", 'a', 0, 'z')},
      {"%s", Ours(200, "[%s] %8s|%-8s|", utf8, "ab", "cd"), Theirs(200, "[%s] %8s|%-8s|", utf8, "ab", "cd")},
      {"%% and text", Ours(200, "100%% \n\t x=%f %%", 1.5), Theirs(200, "100%% \n\t x=%f %%", 1.5)},
      {"cut", Ours(10, "\n  x=%f    y=%f   ", -15.0, 221.5), Theirs(10, "\n  x=%f    y=%f   ", -15.0, 221.5)},
      {"cut in literal", Ours(3, "abcdef%d", 1), Theirs(3, "abcdef%d", 1)},
      {"star width", Ours(200, "%*d|%.*f", 6, 42, 2, 3.14159), Theirs(200, "%*d|%.*f", 6, 42, 2, 3.14159)},
      {"long", Ours(200, "%ld %lu", 1234567890123L, 5UL), Theirs(200, "%ld %lu", 1234567890123L, 5UL)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ours, c.theirs) << c.format;
}

}  // namespace
}  // namespace kit
