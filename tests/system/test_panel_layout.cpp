// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel as the system builds it: the real layout string, laid out
// in the real window, above the graphic area.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout.h"
#include "system_fixture.h"

namespace {

using Kind = kit::PlacedControl::Kind;

// A control of the panel; the separator has no name and is found by its kind.
const kit::PlacedControl* Find(Kind kind, const std::string& key) {
  for (const kit::Control& c : controlPanel.controls) {
    const kit::PlacedControl& p = c.place;
    if (p.kind != kind) continue;
    if (kind == Kind::HLine || (kind == Kind::Label ? p.text : p.name) == key) return &p;
  }
  return nullptr;
}

std::string Describe(const kit::PlacedControl& p) {
  const std::string what = !p.name.empty()   ? p.name
                           : !p.text.empty() ? "'" + p.text + "'"
                                             : std::string("separator");
  return what + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + " size " +
         std::to_string(p.width) + "x" + std::to_string(p.height);
}

bool Overlap(const kit::PlacedControl& a, const kit::PlacedControl& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PanelLayout : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    Run("@ende\n");
  }
};

// Whatever the engine's line heights, every control stands inside the window,
// above the graphic area, and on no other control.
TEST_F(PanelLayout, EveryControlInsideTheWindowAboveTheAreaAndApart) {
  ASSERT_EQ(mainWindow.width, 1050);
  ASSERT_NE(kit::CurrentArea(), nullptr);
  const int areaTop = kit::CurrentArea()->y;
  ASSERT_EQ(areaTop, 250);
  const std::vector<kit::Control>& controls = controlPanel.controls;
  ASSERT_EQ(controls.size(), 14u);  // 3 labels, 1 up-down, 3 buttons, 5 terminals, 1 line
  for (size_t i = 0; i < controls.size(); ++i) {
    const kit::PlacedControl& p = controls[i].place;
    EXPECT_GE(p.x, 0) << Describe(p);
    EXPECT_GE(p.y, 0) << Describe(p);
    EXPECT_GT(p.width, 0) << Describe(p);
    EXPECT_GT(p.height, 0) << Describe(p);
    EXPECT_LE(p.x + p.width, mainWindow.width) << Describe(p);
    EXPECT_LE(p.y + p.height, areaTop) << Describe(p);
    for (size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(p, controls[j].place))
          << Describe(p) << " overlaps " << Describe(controls[j].place);
    }
  }
}

// The four bands from top to bottom, each on one row, with the controls at
// their places.
TEST_F(PanelLayout, FourBandsInOrder) {
  const auto* programm = Find(Kind::Label, "Programm:");
  const auto* udwahl = Find(Kind::UpDown, "udwahl");
  const auto* btStart = Find(Kind::Button, "btStart");
  const auto* btEnde = Find(Kind::Button, "btEnde");
  const auto* btgrafik = Find(Kind::Button, "btgrafik");
  const auto* maus = Find(Kind::Label, "Maus Linksklick:");
  const auto* term4 = Find(Kind::Terminal, "term4");
  const auto* term = Find(Kind::Terminal, "term");
  const auto* term2 = Find(Kind::Terminal, "term2");
  const auto* hline = Find(Kind::HLine, "");
  const auto* auswahl = Find(Kind::Label, "Auswahl:");
  const auto* eingabe = Find(Kind::Label, "Eingabe:");
  const auto* term1 = Find(Kind::Terminal, "term1");
  const auto* term3 = Find(Kind::Terminal, "term3");
  for (const auto* p : {programm, udwahl, btStart, btEnde, btgrafik, maus, term4, term, term2,
                        hline, auswahl, eingabe, term1, term3}) {
    ASSERT_NE(p, nullptr);
  }
  const std::vector<std::vector<const kit::PlacedControl*>> bands = {
      {programm, udwahl, btStart, btEnde, btgrafik, maus, term4},
      {term, term2},
      {hline},
      {auswahl, eingabe},
      {term1, term3}};
  int previousBottom = 0;
  for (size_t b = 0; b < bands.size(); ++b) {
    int bottom = 0;
    for (const auto* p : bands[b]) {
      EXPECT_GE(p->y, previousBottom) << "band " << b << ": " << Describe(*p);
      bottom = std::max(bottom, p->y + p->height);
    }
    previousBottom = bottom;
  }
  for (const auto* p : {udwahl, btStart, btEnde, btgrafik, maus, term4}) {
    EXPECT_EQ(p->y, programm->y) << Describe(*p);
  }
  EXPECT_EQ(term2->y, term->y);
  EXPECT_EQ(eingabe->y, auswahl->y);
  EXPECT_EQ(term3->y, term1->y);

  struct Place {
    const kit::PlacedControl* control;
    int x, width;
  };
  for (const Place& p : {Place{programm, 10, programm->width}, Place{udwahl, 100, 50},
                         Place{btStart, 200, 50}, Place{btEnde, 300, 50}, Place{btgrafik, 400, 150},
                         Place{term4, 670, 240}, Place{term, 50, 660}, Place{term2, 750, 250},
                         Place{term1, 50, 660}, Place{term3, 750, 250}}) {
    EXPECT_EQ(p.control->x, p.x) << Describe(*p.control);
    EXPECT_EQ(p.control->width, p.width) << Describe(*p.control);
  }
  // The captions stand over the terminals below them.
  EXPECT_EQ(auswahl->x, term1->x);
  EXPECT_EQ(eingabe->x, term3->x);
  // "Maus Linksklick:" stands between the buttons and term4.
  EXPECT_GT(maus->x, btgrafik->x + btgrafik->width);
  EXPECT_LT(maus->x + maus->width, term4->x);
  EXPECT_EQ(btStart->text, "START");
  EXPECT_EQ(btEnde->text, "ENDE");
  EXPECT_EQ(btgrafik->text, "Grafik löschen?");
  EXPECT_EQ(udwahl->min, 0);
  EXPECT_EQ(udwahl->max, 12);
  EXPECT_EQ(udwahl->start, 0);
}

struct TerminalCase {
  const char* name;
  int lines, scrollback;
  const char* logfile;
};

// Lines, scroll-back, font and log of each terminal; term3, the last one
// created, is the console.
TEST_F(PanelLayout, TerminalsAsConfiguredAndTerm3IsTheConsole) {
  const TerminalCase cases[] = {{"term4", 1, 0, ""},
                                {"term2", 4, 1000, ""},
                                {"term", 4, 1000, "terminal.txt"},
                                {"term1", 1, 1000, ""},
                                {"term3", 1, 1000, ""}};
  std::vector<std::string> order;
  for (const kit::Control& c : controlPanel.controls) {
    if (c.place.kind == Kind::Terminal) order.push_back(c.place.name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"term4", "term2", "term", "term1", "term3"}));
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::PlacedControl* p = Find(Kind::Terminal, c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lines, c.lines);
    EXPECT_EQ(p->scrollback, c.scrollback);
    EXPECT_EQ(p->font, "12x24");
    EXPECT_EQ(p->height, c.lines * 24 + 2 * kit::kTerminalFrame);
    EXPECT_EQ(p->logfile, c.logfile);
    // 12-pixel cells: as many columns as the width holds.
    EXPECT_EQ(controlPanel.FindTerminal(c.name)->Columns(), p->width / 12);
    EXPECT_EQ(kit::IsConsole(controlPanel.FindTerminal(c.name)), std::string(c.name) == "term3");
  }
}

// Every truncation of the real layout (cut tags, cut UTF-8 sequences) lays
// out without faults and without negative sizes.
TEST(PanelLayoutString, TruncatedLayoutIsSafe) {
  const std::string_view layout = kPanelLayout;
  for (std::size_t n = 0; n <= layout.size(); ++n) {
    for (const kit::PlacedControl& p : kit::LayoutForm(layout.substr(0, n), 1050)) {
      ASSERT_GE(p.width, 0) << n;
      ASSERT_GE(p.height, 0) << n;
      ASSERT_GE(p.x, 0) << n;
      ASSERT_GE(p.y, 0) << n;
    }
  }
}

}  // namespace
