// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is handed as the system writes: the pieces of text in
// the order written, the typed line only once entered, and long pieces cut to
// their last rows.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/frontend.h"
#include "platform/core/spoken.h"
#include "system_fixture.h"

namespace {

using Pieces = std::vector<std::pair<std::string, std::string>>;  // terminal, text

std::string NameOf(const kit::Terminal* terminal) {
  for (kit::Control& control : controlPanel.controls) {
    if (control.terminal.get() == terminal) return control.place.name;
  }
  return "?";
}

void Take(Pieces& into) {
  for (kit::SpokenText& piece : kit::TakeSpoken()) {
    into.emplace_back(NameOf(piece.terminal), std::move(piece.text));
  }
}

// Takes what is spoken at every wait, as a front end does before it shows
// the core's state.
class Listener : public replay::ReplayFrontEnd {
 public:
  using ReplayFrontEnd::ReplayFrontEnd;
  void Wait(int what) override {
    Take(heard);
    ReplayFrontEnd::Wait(what);
  }
  Pieces heard;
};

// Program 0 as a pupil hears it: the question, the prompt, each answer as
// entered with the next prompt, the results before the next question, and
// the report's long value table as its last rows. Nothing is heard twice.
TEST_F(SystemTest, ProgramZeroIsHeardInTheOrderItIsWritten) {
  Listener listener(replay::ParseScript("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@click 545 520\n@ende\n"),
                    kSystem.controls);
  kit::SetFrontEnd(&listener);
  kit::SetFixedSeed(1);
  TambrixMain();
  kit::SetFrontEnd(nullptr);

  const Pieces expected = {
      {"term1", "quad. Funkt. f(x) = a*x*x + b*x + c"},
      {"term", "quad. Funkt. f(x) = a*x*x + b*x + c"},
      {"term2", "Eingabe von\na  b  c"},
      {"term3", "a eingeben:"},
      {"term3", "1\nb eingeben:"},
      {"term3", "-2\nc eingeben:"},
      {"term3", "-3"},
      {"term1", "S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0)"},
      {"term", "Folgende Werte wurden eingegeben:\na= 1    b= -2    c= -3"},
      {"term2", "Massstab?\n(1) Standard\n(2) individuell\n(3) eingepasst"},
      {"term3", "?"},
      {"term3", "1"},
  };
  std::string all;
  for (const auto& [terminal, text] : listener.heard) all += terminal + ":" + text + "\n";
  ASSERT_GE(listener.heard.size(), expected.size()) << all;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listener.heard[i], expected[i]) << "piece " << i << " of\n" << all;
  }
  // Each row of the dialogue is heard once, whatever the pieces.
  for (const char* once : {"term3:-3", "Integralwert"}) {
    const std::size_t first = all.find(once);
    ASSERT_NE(first, std::string::npos) << once;
    EXPECT_EQ(all.find(once, first + 1), std::string::npos) << once << " twice in\n" << all;
  }
  // The report's value table is announced by its last rows; the click that
  // ends program 0's last wait says nothing, the next one its point.
  ASSERT_GE(listener.heard.size(), 2u);
  const auto& report = listener.heard[listener.heard.size() - 2];
  EXPECT_EQ(report.first, "term");
  EXPECT_EQ(kit::LastRows(report.second, 2, "%1 weitere Zeilen:"),
            "305 weitere Zeilen:\nIntegralwert 2160.05 im Bereich von x = -15 bis 15\n"
            "Nullstellen bitte beachten!");
  EXPECT_EQ(listener.heard.back(), (std::pair<std::string, std::string>{"term4", "P(1.00/2.00)"}));
}

// Keys typed into the line say nothing until Enter; then the line as entered
// is heard, even when it was too long for the console's row.
TEST_F(SystemTest, TheTypedLineIsHeardOnceEntered) {
  class Typist : public kit::FrontEnd {
   public:
    void Wait(int) override {
      Take(heard);
      ++waits;
      if (waits == 1) {
        kit::ConsoleKey('4');
      } else if (waits <= 30) {
        kit::ConsoleKey(static_cast<std::uint8_t>('0' + waits % 10));
      } else if (waits == 31) {
        kit::ConsoleEnter();
      } else {
        kit::EndRun();
      }
    }
    Pieces heard;
    int waits = 0;
  } typist;
  kit::SetFrontEnd(&typist);
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  kit::TakeSpoken();
  const int answer = ReadInt("\nZahl: ", 0);
  ConsolePrint("\nweiter");
  Take(typist.heard);
  (void)answer;
  std::string typed = "4";
  for (int wait = 2; wait <= 30; ++wait) typed += static_cast<char>('0' + wait % 10);
  ASSERT_EQ(typist.heard.size(), 2u);
  EXPECT_EQ(typist.heard[0], (std::pair<std::string, std::string>{"term3", "Zahl:"}));
  EXPECT_EQ(typist.heard[1], (std::pair<std::string, std::string>{"term3", typed + "\nweiter"}));
}

// What a reader announces follows the voices: a terminal's long piece is cut
// to its last rows, a silent or unnamed terminal says nothing, and a title
// printed to two terminals is announced once.
TEST_F(SystemTest, AnnouncementsFollowTheVoices) {
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  const kit::TerminalVoice voices[] = {
      {"term1", "Ergebnisse", "", 0},
      {"term", "Bericht", "", 0},
      {"term2", "Dialog", "", 2},
      {"term4", "Mauskoordinaten", "", -1},
  };
  TerminalPrint(controlPanel, "term1", "\n Titel");
  TerminalPrint(controlPanel, "term", "\n Titel");
  TerminalPrint(controlPanel, "term2", "\nr1\nr2\nr3\nr4\nr5");
  TerminalPrint(controlPanel, "term4", "\n P(1.00/2.00)");
  ConsolePrint("\n ohne Stimme");
  TerminalPrint(controlPanel, "term", "\n Titel");
  EXPECT_EQ(kit::TakeAnnouncements(controlPanel, voices, "%1 mehr:"),
            (std::vector<std::string>{"Titel", "3 mehr:\nr4\nr5", "Titel"}));
  EXPECT_TRUE(kit::TakeAnnouncements(controlPanel, voices, "%1 mehr:").empty());
}

TEST(LastRows, KeepsTheLastRowsOfALongPiece) {
  const std::string more = "%1 weitere:";
  struct Case {
    const char* name;
    const char* text;
    int rows;
    const char* spoken;
  } cases[] = {
      {"short piece whole", "a\nb", 2, "a\nb"},
      {"longer piece cut", "a\nb\nc\nd", 2, "2 weitere:\nc\nd"},
      {"one row kept", "a\nb\nc", 1, "2 weitere:\nc"},
      {"no limit", "a\nb\nc", 0, "a\nb\nc"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::LastRows(c.text, c.rows, more), c.spoken) << c.name;
}

}  // namespace
