// SPDX-License-Identifier: GPL-3.0-or-later
// The layout engine: places the controls of a layout string in order.
#include "platform/core/layout.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/config.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"

namespace kit {

namespace {

// Positions saturate here so that long layouts can never overflow an int.
constexpr long long kMaxCoord = 1'000'000'000;
constexpr long long kMaxSize = 100'000;  // widths and x values from keys
constexpr long long kMaxLines = 1'000;   // terminal lines
constexpr long long kMaxValue = 1'000'000'000;  // up-down limits, scrollback

long long ClampCoord(long long v) { return std::clamp(v, 0LL, kMaxCoord); }

// A whole-string integer (the configuration rule), clamped to [lo, hi];
// anything else reads as 0.
long long ParseInt(std::string_view s, long long lo, long long hi) {
  return std::clamp(ParseConfigInt(s).value_or(0), lo, hi);
}

// The comma-separated items of a tag; the first is "tag" or "tag=name".
struct Tag {
  std::string_view kind;
  std::string_view name;
  std::vector<std::string_view> items;  // all items after the first, as written

  long long Int(std::string_view key, long long fallback, long long lo, long long hi,
                std::size_t first = 0) const {
    const auto v = ConfigFind(items, key, first);
    return v ? ParseInt(*v, lo, hi) : std::clamp(fallback, lo, hi);
  }
  std::string Str(std::string_view key) const {
    const auto v = ConfigFind(items, key);
    return v ? std::string(*v) : std::string();
  }
};

Tag SplitTag(std::string_view body) {
  Tag tag;
  std::vector<std::string_view> parts = ConfigItems(body);
  const std::string_view head = parts.front();
  const std::size_t eq = head.find('=');
  tag.kind = TrimBlanks(head.substr(0, eq));
  if (eq != std::string_view::npos) tag.name = head.substr(eq + 1);
  tag.items.assign(parts.begin() + 1, parts.end());
  return tag;
}

class Placer {
 public:
  explicit Placer(int panelWidth) : panelWidth_(panelWidth) {}

  std::vector<PlacedControl> Run(std::string_view layout) {
    std::size_t i = 0;
    while (i < layout.size()) {
      const char c = layout[i];
      if (c == '<') {
        const std::size_t close = layout.find('>', i + 1);
        if (close == std::string_view::npos) break;  // unterminated: rest ignored
        ApplyTag(SplitTag(layout.substr(i + 1, close - i - 1)));
        i = close + 1;
      } else if (c == '\n') {
        EndRow();
        ++i;
      } else if (c == ' ') {
        x_ = ClampCoord(x_ + kLabelBlankWidth);
        ++i;
      } else {
        i = PlaceLabel(layout, i);
      }
    }
    return std::move(out_);
  }

 private:
  void EndRow() {
    x_ = kLayoutLeft;
    y_ = ClampCoord(y_ + (rowHeight_ > 0 ? rowHeight_ : kLabelHeight));
    rowHeight_ = 0;
  }

  PlacedControl& Add(PlacedControl::Kind kind, long long x, long long width, int height) {
    PlacedControl& p = out_.emplace_back();
    p.kind = kind;
    p.x = static_cast<int>(ClampCoord(x));
    p.y = static_cast<int>(y_);
    p.width = static_cast<int>(ClampCoord(width));
    p.height = height;
    return p;
  }

  // Places the label starting at layout[i] and returns the index after it.
  // Single blanks between words belong to it; a blank not followed by another
  // word character is left for the caller.
  std::size_t PlaceLabel(std::string_view layout, std::size_t i) {
    // '<', '\n' and blanks never occur inside a multi-byte UTF-8 character,
    // so the label's end is found byte by byte.
    const std::size_t begin = i;
    std::size_t end = i;
    while (i < layout.size()) {
      const char c = layout[i];
      if (c == '<' || c == '\n') break;
      ++i;
      if (c != ' ') {
        end = i;
      } else if (i == layout.size() || layout[i] == ' ' || layout[i] == '<' ||
                 layout[i] == '\n') {
        break;  // not between two words
      }
    }
    const std::string_view text = layout.substr(begin, end - begin);
    // One cell per character: a malformed byte counts as one.
    long long width = 0;
    for (char c : Utf8ToCp1252(text)) width += c == ' ' ? kLabelBlankWidth : kLabelCharWidth;
    PlacedControl& p = Add(PlacedControl::Kind::Label, x_, width, kLabelHeight);
    p.text = std::string(text);
    x_ = ClampCoord(x_ + p.width);
    rowHeight_ = std::max(rowHeight_, kLabelHeight);
    return end;
  }

  void ApplyTag(const Tag& tag) {
    using Kind = PlacedControl::Kind;
    if (tag.kind == "x") {
      x_ = ParseInt(tag.name, 0, kMaxSize);
    } else if (tag.kind == "updowncontrol") {
      PlacedControl& p =
          Add(Kind::UpDown, x_, tag.Int("xs", 0, 0, kMaxSize), kControlHeight);
      p.name = std::string(tag.name);
      p.min = static_cast<int>(tag.Int("min", 0, -kMaxValue, kMaxValue));
      p.max = static_cast<int>(tag.Int("max", 0, -kMaxValue, kMaxValue));
      p.start = static_cast<int>(tag.Int("start", 0, -kMaxValue, kMaxValue));
      x_ = ClampCoord(x_ + p.width);
      rowHeight_ = std::max(rowHeight_, kControlHeight);
    } else if (tag.kind == "button") {
      // The second item is the caption, taken literally; keys follow it.
      const long long x = tag.Int("x", x_, 0, kMaxSize, 1);
      PlacedControl& p =
          Add(Kind::Button, x, tag.Int("xs", 0, 0, kMaxSize, 1), kControlHeight);
      p.name = std::string(tag.name);
      if (!tag.items.empty()) p.text = std::string(tag.items.front());
      x_ = ClampCoord(static_cast<long long>(p.x) + p.width);
      rowHeight_ = std::max(rowHeight_, kControlHeight);
    } else if (tag.kind == "terminal") {
      // A line is as high as a cell of the terminal's font.
      std::string font = tag.Str("font");
      if (FindFont(font) == nullptr) font = kTerminalDefaultFont;
      const BitmapFont* cells = FindFont(font);
      const long long lineHeight = cells ? cells->CellHeight() : 0;
      const long long lines = tag.Int("lines", 1, 1, kMaxLines);
      const int height = static_cast<int>(lines * lineHeight + 2 * kTerminalFrame);
      PlacedControl& p = Add(Kind::Terminal, x_, tag.Int("xs", 0, 0, kMaxSize), height);
      p.name = std::string(tag.name);
      p.lines = static_cast<int>(lines);
      p.scrollback = static_cast<int>(tag.Int("scrollback", 0, 0, kMaxValue));
      p.font = std::move(font);
      p.logfile = tag.Str("logfile");
      x_ = kLayoutLeft;
      y_ = ClampCoord(y_ + height + kTerminalGap);
      rowHeight_ = 0;
    } else if (tag.kind == "hline") {
      if (rowHeight_ > 0) EndRow();
      const long long width = std::max(0LL, static_cast<long long>(panelWidth_) - 2 * kLayoutLeft);
      Add(Kind::HLine, kLayoutLeft, width, kHLineHeight);
      x_ = kLayoutLeft;
      y_ = ClampCoord(y_ + kHLineHeight);
      rowHeight_ = 0;
    } else if (tag.kind == "save") {
      saved_[std::string(tag.name)] = y_;
    } else if (tag.kind == "restore") {
      const auto it = saved_.find(std::string(tag.name));
      if (it != saved_.end()) y_ = it->second;
      rowHeight_ = 0;
    }
    // Any other tag is skipped.
  }

  int panelWidth_;
  long long x_ = kLayoutLeft;
  long long y_ = kLayoutTop;
  int rowHeight_ = 0;
  std::map<std::string, long long, std::less<>> saved_;
  std::vector<PlacedControl> out_;
};

}  // namespace

const char* const kTerminalDefaultFont = "12x24";

std::vector<PlacedControl> LayoutForm(std::string_view layout, int panelWidth) {
  return Placer(panelWidth).Run(layout);
}

}  // namespace kit
