// SPDX-License-Identifier: GPL-3.0-or-later
// The layout engine: turns a control panel layout string into placed
// controls. Positions are pixels in the window's client area.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// Metrics of the layout (the panel's standard font and control heights).
constexpr int kLayoutLeft = 10;           // left margin and start x
constexpr int kLayoutTop = 10;            // start y
constexpr int kLabelBlankWidth = 4;       // advance of a blank
constexpr int kLabelCharWidth = 6;        // advance of any other character
constexpr int kLabelHeight = 20;          // height of a text line
constexpr int kControlHeight = 24;        // buttons and up-down controls
constexpr int kTerminalFrame = 2;         // frame on each side of a terminal
constexpr int kTerminalGap = 5;           // gap below a terminal
constexpr int kHLineHeight = 8;           // band taken by a separator

struct PlacedControl {
  enum class Kind { Label, UpDown, Button, Terminal, HLine };
  Kind kind = Kind::Label;
  std::string name;     // controls and terminals
  std::string text;     // label text or button caption (UTF-8, as given)
  int x = 0, y = 0, width = 0, height = 0;
  int min = 0, max = 0, start = 0;  // up-down control
  int lines = 1, scrollback = 0;    // terminal
  std::string font;                 // terminal: the font its cells use
  std::string logfile;              // terminal, empty when not logged
};

// Every kind by its name, for front ends that take the numbers as data.
inline constexpr std::pair<const char*, PlacedControl::Kind> kControlKindNames[] = {
    {"label", PlacedControl::Kind::Label},       {"updown", PlacedControl::Kind::UpDown},
    {"button", PlacedControl::Kind::Button},     {"terminal", PlacedControl::Kind::Terminal},
    {"hline", PlacedControl::Kind::HLine},
};

// The font of a terminal without a known "font=": "12x24".
extern const char* const kTerminalDefaultFont;

// Places the items of `layout` in order. `panelWidth` is the width a
// separator spans. Unknown tags and malformed keys are skipped.
std::vector<PlacedControl> LayoutForm(std::string_view layout, int panelWidth);

}  // namespace kit
