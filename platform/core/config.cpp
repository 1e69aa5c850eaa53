// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration strings and their integers.
#include "platform/core/config.h"

#include <algorithm>
#include <string>

namespace kit {

namespace {
// Splits a comma-separated string into items, finds a key's value among them and reads it as an
// integer or a colour. ConfigItems runs first and its result goes to ConfigFind, directly or
// through ConfigInt and ConfigColour, which return the caller's fallback when the text does not
// parse. Items and found values are views into the caller's text, which must outlive them.
constexpr long long kMaxMagnitude = 1'000'000'000'000'000'000;
}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty text gives one empty item and "a,,b" gives three, so an item's index equals the number of
// commas before it.
std::vector<std::string_view> ConfigItems(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::optional<std::string_view> ConfigFind(const std::vector<std::string_view>& items,
                                           std::string_view key, std::size_t first) {
  for (std::size_t i = first; i < items.size(); ++i) {
    // The first '=' splits the item, so "k=a=b" has the value "a=b".
    const std::size_t eq = items[i].find('=');
    if (eq != std::string_view::npos && TrimBlanks(items[i].substr(0, eq)) == key) {
      return TrimBlanks(items[i].substr(eq + 1));
    }
  }
  return std::nullopt;
}

std::optional<long long> ParseConfigInt(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Stops growing past the cap: no overflow, however many digits.
    value = value <= kMaxMagnitude / 10 ? value * 10 + (c - '0') : kMaxMagnitude;
  }
  // A value of 10^17 still passes the test above and can grow to 10^18 + 9, so the cap is applied
  // once more.
  if (value > kMaxMagnitude) value = kMaxMagnitude;
  return negative ? -value : value;
}

int ConfigInt(const std::vector<std::string_view>& items, std::string_view key, int fallback,
              int lo, int hi) {
  std::optional<std::string_view> v = ConfigFind(items, key);
  // One '%' is dropped: "50 %" leaves "50 ", which ParseConfigInt trims, while "50%%" gives the
  // fallback.
  if (v && !v->empty() && v->back() == '%') v->remove_suffix(1);
  const std::optional<long long> n = v ? ParseConfigInt(*v) : std::nullopt;
  if (!n) return fallback;
  // The clamp needs lo <= hi; its result then fits an int.
  return static_cast<int>(std::clamp<long long>(*n, lo, hi));
}

std::uint32_t ConfigColour(const std::vector<std::string_view>& items, std::string_view key,
                           std::uint32_t fallback) {
  const std::optional<std::string_view> found = ConfigFind(items, key);
  if (!found || found->empty()) return fallback;
  std::string v(*found);
  // The locale's tolower could map letters a "C" reader does not know.
  for (char& c : v) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (v == "white") return 0xFFFFFF;
  if (v == "black") return 0x000000;
  // Six digits fill 24 bits. Shorter values are not widened: "f00" reads as 0x000F00.
  if (v.size() > 6) return fallback;
  std::uint32_t colour = 0;
  for (char c : v) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return fallback;
    }
    colour = colour * 16 + digit;
  }
  return colour;
}

}  // namespace kit
