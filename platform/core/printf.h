// SPDX-License-Identifier: GPL-3.0-or-later
// printf-style formatting for the kit's operations: the bytes of the C
// library's vsnprintf in the classic "C" locale, produced faster.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Appends the text of `format` with `args` to `out`, at most `limit` bytes of
// it (the rest is cut, as vsnprintf into a buffer of limit + 1 bytes would).
// The conversions the system uses (d, i, c, s, f, e, g with the flags - + 0
// and blank, width and precision) are formatted by {fmt}, whose printf conversions give exactly
// the C library's bytes, NaN, infinity, -0 and every rounding tie included;
// anything else goes to vsnprintf itself.
void AppendPrintf(std::string& out, std::size_t limit, const char* format, va_list args);

// The text of `format` with the arguments, as AppendPrintf makes it (up to
// 2000 bytes).
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `text` with its first `mark` (a system text's "%1", "%2", ...) replaced by
// `by`.
std::string Filled(std::string text, std::string_view mark, std::string_view by);

}  // namespace kit
