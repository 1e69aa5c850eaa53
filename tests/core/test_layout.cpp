// SPDX-License-Identifier: GPL-3.0-or-later
// The layout engine: the layout language on small inputs.
#include "platform/core/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

// One line per item, so that a whole layout compares in one assertion.
std::string Describe(const PlacedControl& p) {
  // The kind's numeric value is the index here, so the names must stand in the enumerators' order,
  // and a new kind needs an entry too.
  static const char* const kNames[] = {"Label", "UpDown", "Button", "Terminal", "HLine"};
  std::string s = kNames[static_cast<int>(p.kind)];
  // Empty names and texts are left out together with their blank, so a label without a name reads
  // "Label 'ab' 10,10 12x20".
  if (!p.name.empty()) s += " " + p.name;
  if (!p.text.empty()) s += " '" + p.text + "'";
  s += " " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) +
       "x" + std::to_string(p.height);
  return s;
}

std::vector<std::string> DescribeAll(const std::vector<PlacedControl>& items) {
  std::vector<std::string> out;
  for (const PlacedControl& p : items) out.push_back(Describe(p));
  return out;
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores, as GoogleTest demands. The expected strings are in the order in which LayoutForm
// returns the items.
struct Case {
  const char* label;
  std::string layout;
  std::vector<std::string> expected;
};

class LayoutLanguage : public ::testing::TestWithParam<Case> {};

// The form is 200 wide in all cases, which is why a full HLine is expected to be 200 - 2 * 10 =
// 180 wide.
TEST_P(LayoutLanguage, PlacesItems) {
  EXPECT_EQ(DescribeAll(LayoutForm(GetParam().layout, 200)), GetParam().expected);
}

// The expected numbers follow from a margin of 10, labels 20 high with 6 per character and 4 per
// blank, and buttons 24 high. So "a b" is 6 + 4 + 6 = 16 wide, and after two more blanks "c"
// starts at 10 + 16 + 8 = 34. The tallest item sets the row's height: the button moves "z" to 10 +
// 24 = 34. Two terminal lines take 2 * 24 + 4 = 52, and the next row starts 5 further down, at 67.
INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutLanguage,
    ::testing::Values(
        Case{"Empty", "", {}},
        Case{"LineBreakUsesLabelHeight", "ab\ncd", {"Label 'ab' 10,10 12x20", "Label 'cd' 10,30 12x20"}},
        Case{"EmptyLinesAdvance", "\n\nab", {"Label 'ab' 10,50 12x20"}},
        Case{"LineBreakUsesTallestItem", "a<button=b,C,xs=10>\nz",
             {"Label 'a' 10,10 6x20", "Button b 'C' 16,10 10x24", "Label 'z' 10,34 6x20"}},
        Case{"SingleBlankJoinsWordsDoubleSplits", "a b  c",
             {"Label 'a b' 10,10 16x20", "Label 'c' 34,10 6x20"}},
        Case{"LeadingBlanksAdvance", "   a", {"Label 'a' 22,10 6x20"}},
        Case{"TrailingBlankBeforeTagNotInLabel", "ab <updowncontrol=u,xs=5>",
             {"Label 'ab' 10,10 12x20", "UpDown u 26,10 5x24"}},
        Case{"Utf8CountsCodePoints", "ö ä€", {"Label 'ö ä€' 10,10 22x20"}},
        Case{"XTagSetsPosition", "<x=77>a", {"Label 'a' 77,10 6x20"}},
        Case{"ButtonAbsoluteXThenRightEdge", "<button=b,Cap,xs=30,x=100>a",
             {"Button b 'Cap' 100,10 30x24", "Label 'a' 130,10 6x20"}},
        Case{"TerminalEndsRow", "<x=40><terminal=t,xs=20,lines=2>a",
             {"Terminal t 40,10 20x52", "Label 'a' 10,67 6x20"}},
        Case{"SaveRestore", "<save=s>\n\n<restore=s>a", {"Label 'a' 10,10 6x20"}},
        Case{"RestoreUnknownKeepsY", "\n<restore=zz>a", {"Label 'a' 10,30 6x20"}},
        Case{"HLineEndsOpenRow", "ab<hline>c",
             {"Label 'ab' 10,10 12x20", "HLine 10,30 180x8", "Label 'c' 10,38 6x20"}},
        Case{"HLineOnEmptyRow", "<hline>", {"HLine 10,10 180x8"}},
        Case{"UnknownTagSkipped", "a<foo=1,x=90><>b", {"Label 'a' 10,10 6x20", "Label 'b' 16,10 6x20"}},
        Case{"UnterminatedTagIgnoresRest", "a<x=50 b\nc", {"Label 'a' 10,10 6x20"}},
        Case{"GarbageNumbersReadAsZero", "<x=12abc>a<updowncontrol=u,xs=-5,min=x>",
             {"Label 'a' 0,10 6x20", "UpDown u 6,10 0x24"}},
        Case{"HugeNumbersClamped", "<terminal=t,xs=99999999999999999999999,lines=zz>",
             {"Terminal t 10,10 100000x28"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// Two margins of 10 taken from a width of 5 would give -15; the width must stop at 0.
TEST(LayoutForm, HLineNeverNegativeOnNarrowPanel) {
  const auto items = LayoutForm("<hline>", 5);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].width, 0);
}

// A terminal's lines are as high as its font's cells; an unknown or missing
// font is the default one.
TEST(LayoutForm, TerminalKeysAndDefaults) {
  const auto items = LayoutForm(
      "<terminal=T1,xs=30><terminal=T2,xs=30,lines=3,scrollback=-7,font=6x13,logfile=a b.txt>"
      "<terminal=T3,lines=2,font=nofont>",
      300);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].lines, 1);
  EXPECT_EQ(items[0].scrollback, 0);
  EXPECT_EQ(items[0].font, "12x24");
  EXPECT_EQ(items[0].height, 24 + 2 * kTerminalFrame);
  EXPECT_EQ(items[0].logfile, "");
  EXPECT_EQ(items[1].name, "T2");
  EXPECT_EQ(items[1].lines, 3);
  // The height follows the font named in the tag: 13 per line here, against 24 for the default
  // font.
  EXPECT_EQ(items[1].height, 3 * 13 + 2 * kTerminalFrame);
  // A terminal ends its row, so the second one stands below the first although no line break
  // separates the tags.
  EXPECT_EQ(items[1].y, 10 + items[0].height + kTerminalGap);
  EXPECT_EQ(items[1].scrollback, 0);
  EXPECT_EQ(items[1].font, "6x13");
  // A blank inside a value belongs to it; the value runs on to the next comma or the closing
  // bracket.
  EXPECT_EQ(items[1].logfile, "a b.txt");
  EXPECT_EQ(items[2].font, "12x24");
  EXPECT_EQ(items[2].height, 2 * 24 + 2 * kTerminalFrame);
}

}  // namespace
}  // namespace kit
