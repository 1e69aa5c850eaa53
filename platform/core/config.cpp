// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration strings and their integers.
#include "platform/core/config.h"

namespace kit {

namespace {
constexpr long long kMaxMagnitude = 1'000'000'000'000'000'000;
}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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
  if (value > kMaxMagnitude) value = kMaxMagnitude;
  return negative ? -value : value;
}

}  // namespace kit
