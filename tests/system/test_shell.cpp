// SPDX-License-Identifier: GPL-3.0-or-later
// The shell as a user meets it: start-up, menu, clicks, START, clearing.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "numerics/elementary.h"
#include "platform/core/convert.h"
#include "platform/core/picture.h"
#include "plot/pen.h"
#include "system_fixture.h"
#include "workspace/workspace.h"

namespace {

const char* const kMenuLines[] = {
    "  Programmwahl:",
    "  0 = Quadratische Funktion",
    "  1 = Polynom f(x), f'(x), f''(x)",
    "  2 = FREIE FUNKTION programmieren f(x)=a*sin(c*x+b)+d",
    "  3 = Ausgleichspolynom nach Gauss",
    "  4 = Lineares Gleichungssystem",
    "  5 = Inverse Matrix",
    "  6 = Matrix Multiplikation",
    "  7 = Stochastik Urnenmodell",
    "  8 = f(x)=a*x+b*exp(c*x)",
    "  9 = f(x)=S-c*exp(-k*t)",
    " 10 = f(x)=a*S/(a+(S-a)*exp(-S*k*t))",
    " 11 = Ax+By+Cz+D=0 aus P1,P2,P3",
    " 12 = Schnittpunkt Ebene mit Gerade",
};

// The menu as it must look: black text in the area's default font, 6x13,
// on white.
kit::Picture ExpectedMenu() {
  kit::Picture menu(950, 620, 0xFFFFFF);
  const kit::BitmapFont* font = kit::FindFont("6x13");
  for (int i = 0; i < 14; ++i) menu.DrawText(10, 5 + 15 * i, 0, *font, kMenuLines[i]);
  return menu;
}

int DifferingPixels(const kit::Picture& a, const kit::Picture& b) {
  int n = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i) n += a.Pixels()[i] != b.Pixels()[i];
  return n;
}

struct ClickCase {
  const char* name;
  int x, y;
  const char* shown;
};

class ClickReadout : public SystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickReadout, PrintsWorldPointInTerm4) {
  const ClickCase& c = GetParam();
  Run("@click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n@ende\n");
  EXPECT_EQ(LastRow("term4"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickReadout,
    ::testing::Values(ClickCase{"origin", 525, 560, "   P(0.00/0.00)"},
                      ClickCase{"right20_up40", 545, 520, "   P(1.00/2.00)"},
                      ClickCase{"on_the_panel", 10, 10, "   P(-25.75/27.50)"},
                      // 33 characters wrap in the 20 columns of the one-row term4,
                      // which keeps only the continuation.
                      ClickCase{"extreme_pixels_wrap", INT_MIN, INT_MAX, "107374154.35)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, StartupShowsMenuAndSpiralThenBlankAreaTakesDrawing) {
  Run("@ende\n", 42);
  ASSERT_EQ(kit::AreaCount(), 2);
  const kit::Picture* screen = kit::ScreenPicture();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(kit::ScreenX(), 50);
  EXPECT_EQ(kit::ScreenY(), 250);
  // The screen shows the first area: the menu's glyphs, plus the spiral in
  // colours fading from blue to red (no green component).
  kit::Picture menu = ExpectedMenu();
  int spiral = 0;
  for (size_t i = 0; i < menu.Pixels().size(); ++i) {
    std::uint32_t shown = screen->Pixels()[i];
    if (menu.Pixels()[i] == 0 && shown != 0) {
      // A menu glyph pixel may only be covered by the spiral.
      EXPECT_EQ(shown & 0x00FF00, 0u);
    }
    if (shown != 0xFFFFFF && shown != 0) {
      EXPECT_EQ(shown & 0x00FF00, 0u) << "pixel " << i;
      ++spiral;
    }
  }
  EXPECT_GT(spiral, 1000);
  // The current area, where programs draw, is blank.
  const kit::Picture* current = kit::CurrentArea()->picture.get();
  EXPECT_EQ(DifferingPixels(*current, kit::Picture(950, 620, 0xFFFFFF)), 0);
}

TEST_F(SystemTest, SameSeedGivesSameSpiral) {
  Run("@ende\n", 7);
  kit::Picture first = *kit::ScreenPicture();
  kit::ResetCore();
  Run("@ende\n", 7);
  EXPECT_EQ(DifferingPixels(first, *kit::ScreenPicture()), 0);
}

// The menu and spiral as the plain loop draws them: each point's sine and
// cosine computed in turn, every point through the pen.
kit::Picture PlainStartupPicture(unsigned seed) {
  kit::ResetCore();
  kit::SetFixedSeed(seed);
  SeedRandom();
  double a = (std::rand() % 150) + 10;
  double b = (std::rand() % 150) + 10;
  double t = (std::rand() % 10) + 1;
  ShowProgramMenu();
  ws.originX = 475;
  ws.originY = 310;
  ws.curX = 0.0;
  ws.penState = 0;
  ws.scaleX = ws.scaleY = 20.0;
  while (ws.curX <= t) {
    double r = 10 - ws.curX;
    double x = ws.originX - num::Sin(a * ws.curX) * (r * ws.scaleX);
    double y = ws.originY - num::Cos(b * ws.curX) * (r * ws.scaleY);
    int k = kit::TruncToInt(25 * ws.curX);
    PenStep(x, y, MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k)));
    ws.curX = ws.curX + 0.001 / ws.scaleX;
  }
  return *kit::CurrentArea()->picture;
}

TEST_F(SystemTest, SpiralIsThePlainLoopsPicture) {
  // Seeds whose spirals run to t = 10, 8 and 2.
  for (unsigned seed : {7u, 11u, 42u}) {
    kit::ResetCore();
    Run("@ende\n", seed);
    const kit::Picture shown = *kit::ScreenPicture();
    const Workspace after = ws;
    EXPECT_EQ(DifferingPixels(shown, PlainStartupPicture(seed)), 0) << "seed " << seed;
    // The pen as the plain loop leaves it.
    EXPECT_EQ(after.curX, ws.curX) << "seed " << seed;
    EXPECT_EQ(after.penX, ws.penX) << "seed " << seed;
    EXPECT_EQ(after.penY, ws.penY) << "seed " << seed;
    EXPECT_EQ(after.penState, ws.penState) << "seed " << seed;
  }
}

struct ClearCase {
  const char* name;
  int clears;
};

class Clearing : public SystemTest, public ::testing::WithParamInterface<ClearCase> {};

// Each clear gives a fresh area with the menu only. Earlier areas are never
// drawn again: once the screen has their last copy, only the current one
// keeps its picture (2.4 MB each: 300 clears that kept them would hold
// 700 MB).
TEST_P(Clearing, GivesAFreshAreaWithTheMenuAndReleasesEarlierPictures) {
  std::string script;
  for (int i = 0; i < GetParam().clears; ++i) script += "@clear\n";
  Run(script + "@ende\n");
  EXPECT_EQ(kit::AreaCount(), GetParam().clears + 2);
  EXPECT_EQ(DifferingPixels(*kit::ScreenPicture(), ExpectedMenu()), 0);
  EXPECT_NE(kit::CurrentArea()->picture, nullptr);
  EXPECT_EQ(kit::HeldPictures(), 1);
}

INSTANTIATE_TEST_SUITE_P(Clears, Clearing,
                         ::testing::Values(ClearCase{"once", 1},
                                           ClearCase{"many_keep_memory_bounded", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectorCase {
  const char* name;
  const char* typed;
  int number;
};

class StartSelector : public SystemTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(StartSelector, StoresTheSelectedNumber) {
  ws.programNumber = 99;
  Run(std::string("@start ") + GetParam().typed + "\n@ende\n");
  EXPECT_EQ(ws.programNumber, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Selector, StartSelector,
    ::testing::Values(SelectorCase{"zero", "0", 0}, SelectorCase{"fraction", "2.7", 2},
                      SelectorCase{"text", "x", 0}, SelectorCase{"empty", "", 0},
                      SelectorCase{"above_range", "15", 15},
                      SelectorCase{"negative", "-3", -3},
                      SelectorCase{"huge_saturates", "1e10", INT_MAX},
                      SelectorCase{"nan_gives_zero", "nan", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemTest, EndeLeavesTheLoopBeforeLaterEvents) {
  Run("@ende\n@click 525 560\n");
  EXPECT_EQ(LastRow("term4"), "");
}

TEST_F(SystemTest, TerminalLogStartsWithDateLineAndIsEmptiedAtNextStart) {
  {
    std::ofstream old("terminal.txt");
    old << "left over from an earlier run\n";
  }
  Run("@ende\n");
  TerminalPrint(controlPanel, "term", "f\xC3\xBCr x=%d\n", 3);
  TerminalPrint(controlPanel, "term1", "not logged");
  kit::ResetCore();  // closes the log
  std::ifstream in("terminal.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string log = text.str();
  ASSERT_GE(log.size(), 25u);
  int day, hour, minute, second, year;
  char weekday[4], month[4];
  ASSERT_EQ(std::sscanf(log.c_str(), "%3s %3s %2d %2d:%2d:%2d %4d", weekday, month, &day, &hour,
                        &minute, &second, &year),
            7);
  EXPECT_EQ(log.substr(24), "\nf\xFCr x=3\n");
}

TEST_F(SystemTest, UnwritableDirectoryLeavesTermUnlogged) {
  std::filesystem::create_directory("terminal.txt");  // cannot be opened as a file
  Run("@ende\n");
  EXPECT_EQ(TerminalPrint(controlPanel, "term", "still shown"), 1);
  EXPECT_EQ(LastRow("term"), "still shown");
  EXPECT_FALSE(controlPanel.FindTerminal("term")->Logging());
}

}  // namespace
