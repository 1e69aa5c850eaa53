// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated "key=value" strings (the window, the graphic areas and the
// tags of the panel layout) and the one rule for the integers they hold,
// which the replay script's numbers follow too.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kit {

// The text without surrounding blanks and tabs.
std::string_view TrimBlanks(std::string_view text);

// The items between commas, as written.
std::vector<std::string_view> ConfigItems(std::string_view text);

// The value of the first item "key=value" among items[first ..] whose key is
// `key`, both without surrounding blanks and tabs; nullopt when there is none.
std::optional<std::string_view> ConfigFind(const std::vector<std::string_view>& items,
                                           std::string_view key, std::size_t first = 0);

// An integer: surrounding blanks and tabs, an optional sign, decimal digits
// and nothing else; nullopt for any other text. Magnitudes beyond 10^18 read
// as 10^18, so callers clamp without overflow.
std::optional<long long> ParseConfigInt(std::string_view text);

// The integer of `key=`, clamped to [lo, hi]; `fallback` when the key is
// missing or its value is no integer. A percentage ("x=50%") reads as its
// number.
int ConfigInt(const std::vector<std::string_view>& items, std::string_view key, int fallback,
              int lo, int hi);

// The colour of `key=` as 0xRRGGBB: "white", "black" (in any case) or one to
// six hexadecimal digits; `fallback` for anything else.
std::uint32_t ConfigColour(const std::vector<std::string_view>& items, std::string_view key,
                           std::uint32_t fallback);

}  // namespace kit
