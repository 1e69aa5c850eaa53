// SPDX-License-Identifier: GPL-3.0-or-later
// The layout engine on random layout strings. The input is the layout string
// itself, laid out on the shell's panel width and on a degenerate one.
#include <climits>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "platform/core/font.h"
#include "platform/core/layout.h"

namespace {

using fuzz::Escaped;
using Kind = kit::PlacedControl::Kind;

// Two values at this cap add up to 2,000,000,000, still below the 2,147,483,647 of a 32-bit int.
constexpr long long kMaxCoord = 1'000'000'000;  // positions saturate here
constexpr int kMaxLines = 1'000;
// Bounds up-down limits on both sides of zero, and the scroll-back from above.
constexpr int kMaxValue = 1'000'000'000;

// Checks one placed item: first the geometry common to all kinds, then what its kind demands. The
// panel width matters to separators alone; the index serves the messages.
void CheckPlaced(const kit::PlacedControl& p, int panelWidth, std::size_t index) {
  // Views add a position and a size: neither may be negative or overflow.
  FUZZ_CHECK(p.x >= 0 && p.y >= 0 && p.width >= 0 && p.height >= 0,
             "item %zu at %d,%d size %dx%d", index, p.x, p.y, p.width, p.height);
  // Height is not held to this cap; the next check bounds it together with y.
  FUZZ_CHECK(p.x <= kMaxCoord && p.y <= kMaxCoord && p.width <= kMaxCoord,
             "item %zu at %d,%d width %d beyond the saturation", index, p.x, p.y, p.width);
  // The sums are formed in long long because an int sum could itself overflow before it is
  // compared.
  FUZZ_CHECK(static_cast<long long>(p.x) + p.width <= INT_MAX &&
                 static_cast<long long>(p.y) + p.height <= INT_MAX,
             "item %zu ends beyond int", index);
  switch (p.kind) {
    case Kind::Label: {
      const std::string_view text = p.text;
      // Emptiness is tested first, since front() and back() need at least one character.
      FUZZ_CHECK(!text.empty() && text.front() != ' ' && text.back() != ' ',
                 "label %zu \"%s\" is empty or has outer blanks", index, Escaped(text).c_str());
      FUZZ_CHECK(text.find_first_of("<\n") == std::string_view::npos &&
                     text.find("  ") == std::string_view::npos,
                 "label %zu \"%s\" holds a tag, a line break or a blank run", index,
                 Escaped(text).c_str());
      FUZZ_CHECK(p.height == kit::kLabelHeight, "label height %d", p.height);
      FUZZ_CHECK(p.width >= kit::kLabelBlankWidth, "label %zu \"%s\" is %d wide", index,
                 Escaped(text).c_str(), p.width);
      break;
    }
    case Kind::UpDown:
      FUZZ_CHECK(p.height == kit::kControlHeight, "up-down height %d", p.height);
      // Each limit is checked on its own; no order among min, max and start is demanded.
      FUZZ_CHECK(p.min >= -kMaxValue && p.min <= kMaxValue && p.max >= -kMaxValue &&
                     p.max <= kMaxValue && p.start >= -kMaxValue && p.start <= kMaxValue,
                 "up-down limits %d %d %d", p.min, p.max, p.start);
      break;
    case Kind::Button:
      FUZZ_CHECK(p.height == kit::kControlHeight, "button height %d", p.height);
      break;
    case Kind::Terminal:
      FUZZ_CHECK(p.lines >= 1 && p.lines <= kMaxLines, "terminal of %d lines", p.lines);
      // The name has to resolve before the height check, which dereferences the result of the same
      // lookup.
      FUZZ_CHECK(kit::FindFont(p.font) != nullptr, "terminal font \"%s\"", p.font.c_str());
      FUZZ_CHECK(p.height == p.lines * kit::FindFont(p.font)->CellHeight() + 2 * kit::kTerminalFrame,
                 "terminal of %d lines is %d high", p.lines, p.height);
      FUZZ_CHECK(p.scrollback >= 0 && p.scrollback <= kMaxValue, "scroll-back %d", p.scrollback);
      break;
    case Kind::HLine: {
      // Negative when the panel is narrower than its two margins; the expected width is then 0. On
      // the panel of 5 that happens once kLayoutLeft is 3 or more.
      const int width = panelWidth - 2 * kit::kLayoutLeft;
      FUZZ_CHECK(p.x == kit::kLayoutLeft && p.height == kit::kHLineHeight &&
                     p.width == (width > 0 ? width : 0),
                 "separator at x %d, %dx%d on a panel of %d", p.x, p.width, p.height, panelWidth);
      break;
    }
    // Reached when the kind holds a value outside the cases above.
    default:
      FUZZ_CHECK(false, "item %zu of unknown kind %d", index, static_cast<int>(p.kind));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view layout(reinterpret_cast<const char*>(data), size);
  for (const int panelWidth : {1050, 5}) {
    // For an input of no bytes the bound below demands an empty result.
    const auto items = kit::LayoutForm(layout, panelWidth);
    // Every item uses at least one byte of the layout.
    FUZZ_CHECK(items.size() <= size, "%zu items from %zu bytes", items.size(), size);
    for (std::size_t i = 0; i < items.size(); ++i) CheckPlaced(items[i], panelWidth, i);
  }
  return 0;
}
