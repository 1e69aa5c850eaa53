// The layout engine: the system's panel and the layout language.
#include "platform/core/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kit {
namespace {

using Kind = PlacedControl::Kind;

const std::string kSystemLayout =
    std::string("Programm: "
                "<x=100>"
                "<updowncontrol=udwahl,min=0,max=12,start=0,xs=50>"
                "<button=btEnde,ENDE,xs=50,x=300>"
                " "
                "<button=btgrafik,Grafik löschen?,xs=150,x=400>"
                "    Maus Linksklick: "
                "<button=btStart,START,xs=50,x=200>"
                " "
                "<x=670>"
                "<terminal=term4,xs=240,lines=1,font=12x24>"
                "\n"
                "<save=y2>"
                " "
                "<x=750>"
                "<terminal=term2,xs=250,lines=4,scrollback=1000,font=12x24>"
                "\n"
                "<restore=y2>"
                " "
                "<x=50>"
                "<terminal=term,xs=660,lines=4,scrollback=1000,font=12x24,logfile=terminal.txt>"
                "<hline>") +
    std::string(10, ' ') + "Auswahl:" + std::string(163, ' ') + "Eingabe:" + "\n\n" +
    "<save=y3>"
    " "
    "<x=50>"
    "<terminal=term1,xs=660,lines=1,scrollback=1000,font=12x24>"
    "<restore=y3>"
    " "
    "<x=750>"
    "<terminal=term3,xs=250,lines=1,scrollback=1000,font=12x24>";

const PlacedControl* FindItem(const std::vector<PlacedControl>& items, Kind kind,
                              const std::string& key) {
  for (const PlacedControl& p : items) {
    if (p.kind == kind && (kind == Kind::Label ? p.text : p.name) == key) return &p;
  }
  return nullptr;
}

// One line per item, so that a whole layout compares in one assertion.
std::string Describe(const PlacedControl& p) {
  static const char* const kNames[] = {"Label", "UpDown", "Button", "Terminal", "HLine"};
  std::string s = kNames[static_cast<int>(p.kind)];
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

TEST(LayoutSystem, PlacesTheFourBands) {
  const std::vector<PlacedControl> items = LayoutForm(kSystemLayout, 1050);

  const auto* programm = FindItem(items, Kind::Label, "Programm:");
  const auto* udwahl = FindItem(items, Kind::UpDown, "udwahl");
  const auto* btStart = FindItem(items, Kind::Button, "btStart");
  const auto* btEnde = FindItem(items, Kind::Button, "btEnde");
  const auto* btgrafik = FindItem(items, Kind::Button, "btgrafik");
  const auto* maus = FindItem(items, Kind::Label, "Maus Linksklick:");
  const auto* term4 = FindItem(items, Kind::Terminal, "term4");
  const auto* term = FindItem(items, Kind::Terminal, "term");
  const auto* term2 = FindItem(items, Kind::Terminal, "term2");
  const auto* auswahl = FindItem(items, Kind::Label, "Auswahl:");
  const auto* eingabe = FindItem(items, Kind::Label, "Eingabe:");
  const auto* term1 = FindItem(items, Kind::Terminal, "term1");
  const auto* term3 = FindItem(items, Kind::Terminal, "term3");
  const auto hline = std::find_if(items.begin(), items.end(),
                                  [](const PlacedControl& p) { return p.kind == Kind::HLine; });
  for (const auto* p : {programm, udwahl, btStart, btEnde, btgrafik, maus, term4, term, term2,
                        auswahl, eingabe, term1, term3}) {
    ASSERT_NE(p, nullptr);
  }
  ASSERT_NE(hline, items.end());
  EXPECT_EQ(items.size(), 14u);  // 3 labels, 1 up-down, 3 buttons, 6 terminals, 1 line

  // Band 1.
  const int y1 = programm->y;
  EXPECT_EQ(y1, kLayoutTop);
  EXPECT_EQ(programm->x, 10);
  EXPECT_EQ(udwahl->x, 100);
  EXPECT_EQ(udwahl->width, 50);
  EXPECT_EQ(udwahl->min, 0);
  EXPECT_EQ(udwahl->max, 12);
  EXPECT_EQ(udwahl->start, 0);
  EXPECT_EQ(btStart->x, 200);
  EXPECT_EQ(btStart->text, "START");
  EXPECT_EQ(btEnde->x, 300);
  EXPECT_EQ(btEnde->text, "ENDE");
  EXPECT_EQ(btgrafik->x, 400);
  EXPECT_EQ(btgrafik->width, 150);
  EXPECT_EQ(btgrafik->text, "Grafik löschen?");
  EXPECT_EQ(maus->x, 566);
  EXPECT_EQ(maus->width, 15 * kLabelCharWidth + kLabelBlankWidth);
  EXPECT_EQ(term4->x, 670);
  EXPECT_EQ(term4->width, 240);
  EXPECT_EQ(term4->font, "12x24");
  for (const auto* p : {udwahl, btStart, btEnde, btgrafik, maus, term4}) EXPECT_EQ(p->y, y1);

  // Band 2: two terminals side by side, below band 1.
  const int y2 = term->y;
  EXPECT_EQ(term2->y, y2);
  EXPECT_GE(y2, term4->y + term4->height);
  EXPECT_EQ(y2, 63);  // term4 bottom 38 + gap 5, then the line break's 20
  EXPECT_EQ(term->x, 50);
  EXPECT_EQ(term->width, 660);
  EXPECT_EQ(term->lines, 4);
  EXPECT_EQ(term->font, "12x24");
  EXPECT_EQ(term->height, 4 * 24 + 2 * kTerminalFrame);
  EXPECT_EQ(term->scrollback, 1000);
  EXPECT_EQ(term->logfile, "terminal.txt");
  EXPECT_EQ(term2->x, 750);
  EXPECT_EQ(term2->width, 250);
  EXPECT_EQ(term2->logfile, "");

  // Band 3: the separator, then the two captions on one row.
  EXPECT_GE(hline->y, term->y + term->height);
  EXPECT_EQ(hline->y, 168);
  EXPECT_EQ(hline->x, 10);
  EXPECT_EQ(hline->width, 1030);
  EXPECT_EQ(auswahl->x, 50);
  EXPECT_EQ(eingabe->x, 750);
  EXPECT_EQ(auswahl->y, 176);
  EXPECT_EQ(eingabe->y, auswahl->y);
  EXPECT_GE(auswahl->y, hline->y + hline->height);

  // Band 4: two one-line terminals on one row below the captions.
  EXPECT_EQ(term1->x, 50);
  EXPECT_EQ(term3->x, 750);
  EXPECT_EQ(term1->y, 216);
  EXPECT_EQ(term1->y, term3->y);
  EXPECT_EQ(term1->lines, 1);
  EXPECT_GE(term1->y, auswahl->y + auswahl->height);

  for (const PlacedControl& p : items) {
    EXPECT_LE(p.y + p.height, 250) << Describe(p);
  }

  // Layout order: the terminals come as written, term3 last.
  std::vector<std::string> terminals;
  for (const PlacedControl& p : items) {
    if (p.kind == Kind::Terminal) terminals.push_back(p.name);
  }
  EXPECT_EQ(terminals,
            (std::vector<std::string>{"term4", "term2", "term", "term1", "term3"}));
  EXPECT_EQ(items.front().text, "Programm:");
  EXPECT_EQ(items.back().name, "term3");
}

struct Case {
  const char* label;
  std::string layout;
  std::vector<std::string> expected;
};

class LayoutLanguage : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutLanguage, PlacesItems) {
  EXPECT_EQ(DescribeAll(LayoutForm(GetParam().layout, 200)), GetParam().expected);
}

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
  EXPECT_EQ(items[1].height, 3 * 13 + 2 * kTerminalFrame);
  EXPECT_EQ(items[1].y, 10 + items[0].height + kTerminalGap);
  EXPECT_EQ(items[1].scrollback, 0);
  EXPECT_EQ(items[1].font, "6x13");
  EXPECT_EQ(items[1].logfile, "a b.txt");
  EXPECT_EQ(items[2].font, "12x24");
  EXPECT_EQ(items[2].height, 2 * 24 + 2 * kTerminalFrame);
}

// Every truncation of the real layout (cut tags, cut UTF-8 sequences) must lay
// out without faults and without negative sizes.
TEST(LayoutForm, TruncatedInputIsSafe) {
  for (std::size_t n = 0; n <= kSystemLayout.size(); ++n) {
    for (const PlacedControl& p : LayoutForm(std::string_view(kSystemLayout).substr(0, n), 1050)) {
      ASSERT_GE(p.width, 0) << n;
      ASSERT_GE(p.height, 0) << n;
      ASSERT_GE(p.x, 0) << n;
      ASSERT_GE(p.y, 0) << n;
    }
  }
}

}  // namespace
}  // namespace kit
