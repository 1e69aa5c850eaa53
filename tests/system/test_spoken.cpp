// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is handed as the system writes, and how it is said:
// the spoken form of every kind of row the programs print (a German voice
// reads "2.000" as two thousand and names every bracket), the pieces in the
// order written with the typed line only once entered, and one announcement
// per step with the question first.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/frontend.h"
#include "platform/core/spoken.h"
#include "platform/core/spoken_form.h"
#include "system_fixture.h"

namespace {

// Shown rows, as the programs print them, and how they are said.
TEST(SpokenForm, EveryKindOfRowIsSaidAsItIsMeant) {
  struct Case {
    const char* name;
    const char* shown;
    const char* spoken;
  } cases[] = {
      // Numbers: the decimal comma, no padding, no trailing zeros.
      {"trailing zeros dropped", " x[1]=   2.000 ", "x 1 gleich 2"},
      {"decimal comma", " j: 2 a: 0.625", "j 2, a 0,625"},
      {"a negative number", " x[3]=  -1.000 ", "x 3 gleich minus 1"},
      {"minus zero is zero", "y=-0.00", "y gleich 0"},
      {"an exponent in words", " Integralwert 1.87628e-14 im Bereich",
       "Integralwert 1,87628 mal 10 hoch minus 14 im Bereich"},
      {"a large whole number", "a: 20.000000  b: 12341.000000  c: 13983816.000000",
       "a 20, b 12341, c 13983816"},
      {"not a number", " x=nan ", "x gleich keine Zahl"},
      {"no integral across a pole",
       " Integral im Bereich von x = -15 bis 15 existiert nicht wegen der Polstelle bei x = 1.60944 ",
       "Integral im Bereich von x gleich minus 15 bis 15 existiert nicht wegen der Polstelle bei x "
       "gleich 1,60944"},
      // Points and fields.
      {"vertex and zeros", " S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0)",
       "S, x 1, y minus 4. N, x 3, y 0. N, x minus 1, y 0"},
      {"a clicked point", "   P(0.00/0.00)", "P, x 0, y 0"},
      {"a point without a name", "(1.05/-0.50)", "x 1,05, y minus 0,5"},
      {"a table row", "  x=14.700000 ; y=183.690000", "x gleich 14,7. y gleich 183,69"},
      {"values parted", "a= 1    b= -2    c= -3", "a gleich 1, b gleich minus 2, c gleich minus 3"},
      {"indexed labels parted", " x1=  2.00  y1=  0.00  z1=  0.00",
       "x 1 gleich 2, y 1 gleich 0, z 1 gleich 0"},
      {"two letters are two names", "xa=-1    dx=0.5    xe=3",
       "x a gleich minus 1, d x gleich 0,5, x e gleich 3"},
      {"a range of hits", " p:  0.500 n: 10  ka: 4  ke: 6", "p 0,5, n 10, k a 4, k e 6"},
      {"a prompt that names", "ka = ", "k a gleich"},
      {"the extrema", " i= 0 x=1.4  y=0.613753;", "i gleich 0, x gleich 1,4, y gleich 0,613753"},
      {"a coefficient in exponent form", " Koeffizienten: j= 2  c: 1.234560e-05  ",
       "Koeffizienten j gleich 2, c 1,23456 mal 10 hoch minus 5"},
      {"a probability and its reciprocal", " Wahrscheinlichkeit p: 0.017650  1/p=P: 56.655927 ",
       "Wahrscheinlichkeit p 0,01765 1 durch p gleich P 56,655927"},
      {"a notice with a typed comma", " HINWEIS: Dezimalpunkt verwenden (1,5 wurde als 1 gelesen) ",
       "HINWEIS Dezimalpunkt verwenden 1, 5 wurde als 1 gelesen"},
      {"the plane's coefficients", " A= 18.00 B= 12.00 C=  6.00 D= -36.00) ;",
       "A gleich 18, B gleich 12, C gleich 6, D gleich minus 36"},
      {"the plane's point", "Schnittpunkt x= 0.60 y= 1.20 z= 1.80 ) ;",
       "Schnittpunkt x gleich 0,6, y gleich 1,2, z gleich 1,8"},
      {"a matrix element", " a[1,2] =   0.500;", "a 1 2 gleich 0,5"},
      {"a fitted pair", " j: 0 x:   1.00 y:   1.50 yb:   1.40 w: 1.0",
       "j 0, x 1, y 1,5, y b 1,4, w 1"},
      // Formulas: operators, functions and brackets as words.
      {"program 0's title", "quad. Funkt. f(x) = a*x*x + b*x + c",
       "quadratische Funktion f von x gleich a mal x mal x plus b mal x plus c"},
      {"derivatives", "Polynom f(x), f'(x), f''(x)",
       "Polynom f von x, f Strich von x, f zwei Strich von x"},
      {"a bracket that groups", " f(x)=a*S/(a+(S-a)*exp(-S*k*t))",
       "f von x gleich a mal S durch Klammer auf a plus Klammer auf S minus a Klammer zu mal e hoch "
       "Klammer auf minus S mal k mal t Klammer zu Klammer zu"},
      {"a sine", " f(x)=a*sin(c*x+b)+d FREIE FUNKTION",
       "f von x gleich a mal sinus von Klammer auf c mal x plus b Klammer zu plus d FREIE FUNKTION"},
      {"powers and a gap", " f(x) = a[0] + a[1]x + a[2]x**2 +....+a[n-1]x**(n-1)",
       "f von x gleich a 0 plus a 1 x plus a 2 x hoch 2 plus und so weiter plus a n minus 1 x hoch "
       "Klammer auf n minus 1 Klammer zu"},
      {"the plane", "Ebenengleichung Ax+By+Cz+D=0 aus P1,P2,P3",
       "Ebenengleichung A x plus B y plus C z plus D gleich 0 aus P 1, P 2, P 3"},
      {"matrix sizes", "Matrix Multiplikation A(m,n) * B(n,m) = C(m,n)",
       "Matrix Multiplikation A m, n mal B n, m gleich C m, n"},
      {"comparisons", "  FEHLER! 1 < n < 100 ! n= 100", "FEHLER! 1 kleiner n kleiner 100! n gleich 100"},
      // Plain words: brackets and hyphens go, questions stay questions.
      {"a choice", " (2) individuell", "2 individuell"},
      {"words in brackets", " Hypergeometrische Verteilung (ohne Zurücklegen)",
       "Hypergeometrische Verteilung ohne Zurücklegen"},
      {"numbers in brackets are a list", "Urnenmodells (0,1,2) ? ", "Urnenmodells 0, 1, 2?"},
      {"a hyphen in a word", " A=0: Ebene parallel zur x-Achse", "A gleich 0 Ebene parallel zur x Achse"},
      {"a question", " Massstab? ", "Massstab?"},
      {"a prompt", "a eingeben: ", "a eingeben"},
      {"a lone colon", ":", ""},
      {"a table's head", "      x           y  ", "x y"},
      {"an ordinal", "3=Polynom 2.Grad", "3 gleich Polynom 2 Grad"},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::SpokenRow(c.shown, kSystem), c.spoken) << c.name;
}

TEST(SpokenForm, RowsKeepTheirPlaces) {
  EXPECT_EQ(kit::SpokenRows("Eingabe von\n\n a  b  c \n", kSystem), "Eingabe von\n\na b c\n");
}

TEST(SpokenForm, RowsOfOneTableShareTheirShape) {
  EXPECT_EQ(kit::RowShape("  x=-14.700000 ; y=183.690000"), "x=# ; y=#");
  EXPECT_EQ(kit::RowShape("  x=3.0 ; y=1e-05 "), "x=# ; y=#");
  EXPECT_EQ(kit::RowShape(" Wertetabelle: "), "");
}

// A piece's rows as one line: a long table by its size and ends, a short
// list whole.
TEST(SpokenPiece, ALongTableIsSaidInOneSentence) {
  std::string table = "Wertetabelle:\n      x           y";
  for (int i = 0; i <= 20; ++i) table += "\n  x=" + std::to_string(i) + ".000000 ; y=1.500000";
  table += "\n Integralwert 2160.05 im Bereich von x = -15 bis 15 \n Nullstellen bitte beachten! ";
  EXPECT_EQ(kit::SpokenPiece(table, 12, kSystem.texts[kit::Text::tableRows], kSystem),
            "Wertetabelle, x y, Tabelle mit 21 Zeilen, von x gleich 0. y gleich 1,5 bis x gleich "
            "20. y gleich 1,5, Integralwert 2160,05 im Bereich von x gleich minus 15 bis 15, "
            "Nullstellen bitte beachten!");
  const std::string list = " j: 4 a: 0.205078\n j: 5 a: 0.246094\n j: 6 a: 0.205078";
  EXPECT_EQ(kit::SpokenPiece(list, 2, "%1 bis %2", kSystem),
            "3 bis j 4, a 0,205078");
  EXPECT_EQ(kit::SpokenPiece(list, 12, kSystem.texts[kit::Text::tableRows], kSystem),
            "j 4, a 0,205078, j 5, a 0,246094, j 6, a 0,205078");
}

using Pieces = std::vector<std::pair<std::string, std::string>>;  // terminal, text

std::string NameOf(const kit::Terminal* terminal) {
  for (kit::Control& control : controlPanel.controls) {
    if (control.terminal.get() == terminal) return control.place.name;
  }
  return "?";
}

// Takes what is announced at every wait, as a front end does before it
// shows the core's state.
class Listener : public replay::ReplayFrontEnd {
 public:
  using ReplayFrontEnd::ReplayFrontEnd;
  void Wait(int what) override {
    std::string said = kit::TakeAnnouncement(controlPanel, kSystem);
    if (!said.empty()) heard.push_back(std::move(said));
    ReplayFrontEnd::Wait(what);
  }
  std::vector<std::string> heard;
};

std::vector<std::string> HeardRunning(const char* script) {
  Listener listener(replay::ParseScript(script), kSystem.controls);
  kit::SetFrontEnd(&listener);
  kit::SetFixedSeed(1);
  TambrixMain();
  kit::SetFrontEnd(nullptr);
  return listener.heard;
}

// Program 0 as a pupil hears it: one announcement per step, the question
// before what the answer brought, the typed answers not again, the value
// table by its size and ends, the last wait said, the clicked point.
TEST_F(SystemTest, ProgramZeroIsHeardAStepAtATime) {
  const std::vector<std::string> heard =
      HeardRunning("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@click 545 520\n@ende\n");
  const std::vector<std::string> expected = {
      "quadratische Funktion f von x gleich a mal x mal x plus b mal x plus c. Eingabe von, a b c. "
      "a eingeben",
      "b eingeben",
      "c eingeben",
      "Massstab? 1 Standard, 2 individuell, 3 eingepasst. S, x 1, y minus 4. N, x 3, y 0. N, x "
      "minus 1, y 0. Folgende Werte wurden eingegeben, a gleich 1, b gleich minus 2, c gleich "
      "minus 3",
      "Folgende Werte wurden eingegeben, a x gleich minus 15, d x gleich 0,1, x e gleich 15, "
      "Wertetabelle, x y, Tabelle mit 301 Zeilen, von x gleich minus 15, y gleich 252 bis x "
      "gleich 15, y gleich 192, Integralwert 2160,05 im Bereich von x gleich minus 15 bis 15, "
      "Nullstellen bitte beachten! Programm beendet. Enter oder Klick zum Fortfahren",
      "P, x 1, y 2",
  };
  EXPECT_EQ(heard, expected);
  // Program 4 has no last wait: its end is said after the solutions.
  const std::vector<std::string> four = HeardRunning(
      "@start 4\n2\n1\n1\n3\n1\n-1\n1\n@click 545 520\n@ende\n");
  ASSERT_GE(four.size(), 2u);
  EXPECT_NE(four[four.size() - 2].find("x 1 gleich 2, x 2 gleich 1. Programm beendet"),
            std::string::npos)
      << four[four.size() - 2];
  EXPECT_EQ(four.back(), "P, x 1, y 2");
}

// Program 7's probabilities are a short list: heard whole, each of them.
TEST_F(SystemTest, AShortListOfResultsIsHeardWhole) {
  const std::vector<std::string> heard = HeardRunning("@start 7\n1\n0.5\n4\n1\n3\n@ende\n");
  ASSERT_FALSE(heard.empty());
  const std::string& last = heard.back();
  for (const char* probability : {"j 0, a 0,0625", "j 1, a 0,25", "j 2, a 0,375", "j 3, a 0,25",
                                  "j 4, a 0,0625"}) {
    EXPECT_NE(last.find(probability), std::string::npos) << probability << " not in\n" << last;
  }
}

void Take(Pieces& into) {
  for (kit::SpokenText& piece : kit::TakeSpoken()) {
    into.emplace_back(piece.answer ? "answer" : NameOf(piece.terminal), std::move(piece.text));
  }
}

// Keys typed into the line say nothing until Enter; then the line as entered
// is a piece of its own, even when it was too long for the console's row.
TEST_F(SystemTest, TheTypedLineIsHeardOnceEntered) {
  class Typist : public kit::FrontEnd {
   public:
    void Wait(int) override {
      Take(heard);
      ++waits;
      if (waits == 1) {
        kit::ConsoleType("4");
      } else if (waits <= 30) {
        kit::ConsoleType(std::string(1, static_cast<char>('0' + waits % 10)));
      } else if (waits == 31) {
        kit::ConsoleKey(kit::Key::Enter);
      } else {
        kit::EndRun();
      }
    }
    Pieces heard;
    int waits = 0;
  } typist;
  kit::SetFrontEnd(&typist);
  OpenPanel();
  kit::TakeSpoken();
  const int answer = ReadInt("\nZahl: ", 0);
  ConsolePrint("\nweiter");
  Take(typist.heard);
  (void)answer;
  std::string typed = "4";
  for (int wait = 2; wait <= 30; ++wait) typed += static_cast<char>('0' + wait % 10);
  const Pieces expected = {{"term3", "Zahl:"}, {"answer", typed}, {"term3", "weiter"}};
  EXPECT_EQ(typist.heard, expected);
}

// What a reader announces follows the voices: a silent or unnamed terminal
// says nothing, and a title printed to two terminals is announced once.
TEST_F(SystemTest, AnnouncementsFollowTheVoices) {
  OpenPanel();
  const kit::TerminalVoice voices[] = {
      {"term1", "Ergebnisse", "", 0, false},
      {"term", "Bericht", "", 0, false},
      {"term2", "Dialog", "", 0, true},
      {"term4", "Mauskoordinaten", "", -1, false},
  };
  kit::SystemDescription system = kSystem;
  system.voices = voices;
  TerminalPrint(controlPanel, "term1", "\n Titel");
  TerminalPrint(controlPanel, "term", "\n Titel");
  TerminalPrint(controlPanel, "term2", "\nr1\nr2");
  TerminalPrint(controlPanel, "term4", "\n P(1.00/2.00)");
  ConsolePrint("\n ohne Stimme");
  TerminalPrint(controlPanel, "term", "\n Titel");
  EXPECT_EQ(kit::TakeAnnouncement(controlPanel, system), "Titel. r 1, r 2. Titel");
  EXPECT_EQ(kit::TakeAnnouncement(controlPanel, system), "");
}

}  // namespace
