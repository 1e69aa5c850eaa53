// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between the UTF-8 of the sources and the Windows-1252 bytes that
// terminals, the log and the fonts work with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// Unicode code point of a Windows-1252 byte. The five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value.
char32_t Cp1252ToUnicode(std::uint8_t byte);

// Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t code);

// True when every byte is below 0x80: the text reads the same in UTF-8 and
// Windows-1252.
bool IsAscii(std::string_view text);

// Converts UTF-8 text. A character without a Windows-1252 byte, and every byte
// of malformed UTF-8, becomes `replacement`; a replacement of 0 drops it.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

std::string Cp1252ToUtf8(std::string_view text);

// The code points of UTF-8 text; each byte of malformed UTF-8 is dropped.
std::u32string Utf8ToUnicode(std::string_view utf8);

// UTF-8 of code points; one beyond Unicode's is left out.
std::string UnicodeToUtf8(std::u32string_view codes);

}  // namespace kit
