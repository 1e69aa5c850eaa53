// SPDX-License-Identifier: GPL-3.0-or-later
// Program 7: urn models. The hypergeometric distribution, the binomial
// distribution with its bar chart, and six-colour combinations; the urn and
// the drawn balls are drawn as coloured "o".
#include "programs/urn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/area_content.h"
#include "platform/core/convert.h"
#include "platform/core/printf.h"
#include "platform/kit.h"
#include "programs/programs.h"

namespace {

// Limits on what a run can finish in about a second. A coefficient loop takes
// one step per ball drawn; model 2's 22 coefficients (each colour three times,
// N over n four times) come to at most 13 loops over the limit, about 0.4 s
// at five million balls. Model 1 builds every probability afresh, (n + 1)^2
// steps in all: 10 000 trials take about 0.5 s.
constexpr int kMaxBalls = 5000000;
constexpr int kMaxTrials = 10000;

// Balls are drawn as " o " every 10 pixels from a left edge; those that
// would start beyond the right edge of the graphic area are not drawn.
constexpr int kAreaWidth = 950;
constexpr int kBallSpacing = 10;

// Model 1's probability of each number of hits, 0 .. n.
double hits[kMaxTrials + 1];

bool TooManyBalls(std::int64_t count) { return std::llabs(count) > kMaxBalls; }

void RefuseBalls() {
  TerminalPrint(controlPanel, "term1", "\nFEHLER: höchstens %d Kugeln ! ABBRUCH ", kMaxBalls);
}

// A coefficient beyond the largest real is inf, and so is every result
// built from it, or nan, or a false 0.
void RefuseTooLarge() {
  TerminalPrint(controlPanel, "term1",
                "\nFEHLER: Zahlen zu groß (Binomialkoeffizient nicht darstellbar) ! ABBRUCH ");
}

// How many of `count` balls in a row starting at `left` can show in the area.
int VisibleBalls(int count, int left) {
  return std::min(count, (kAreaWidth - left + kBallSpacing - 1) / kBallSpacing);
}

// m over t by the running product v = ((m - i + 1) * v) / i, i = 1 .. t.
// For 0 <= m < t it is 0: the product would reach the factor 0 only after it
// may have overflowed, and 0 * inf is nan.
double RunningCoefficient(std::int64_t m, int t) {
  if (m >= 0 && t > m) return 0;
  double v = 1;
  for (int i = 1; i <= t; ++i) v = (static_cast<double>(m - i + 1) * v) / i;
  return v;
}

void Hypergeometric() {
  TerminalPrint(controlPanel, "term1", "\n Hypergeometrische Verteilung (ohne Zurücklegen)");
  FocusConsole();
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der Kugeln\nin der Urne\nN");
  const int bigN = ReadInt("\n N =  ", 0);
  if (TooManyBalls(bigN)) return RefuseBalls();
  TerminalPrint(controlPanel, "term2", "\n\n\nDavon Anzahl\nder roten Kugeln\nr ");
  DrawText(10, 25, MakeColor(0, 0, 0), " Inhalt der Urne: ");
  const int r = ReadInt("\n r = ", 0);
  const int shown = std::max(VisibleBalls(bigN, 200), 0);
  for (int i = 0; i < shown; ++i) {
    DrawText(200 + kBallSpacing * i, 25, i < r ? MakeColor(255, 0, 0) : MakeColor(0, 0, 0),
             " o ");
  }
  kit::RecordItem(kit::Formatted("Inhalt der Urne: %d Kugeln, davon %d rot", shown,
                                 std::clamp(r, 0, shown)));
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der\nentnommenen Kugeln\nn");
  const int n = ReadInt("\n n =  ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der\ngezogenen roten\nKugeln k");
  const int k = ReadInt("\n k =  ", 0);
  TerminalPrint(controlPanel, "term",
                "\n\nKugeln insgesamt N: %d\ndavon rote Kugeln r: %d   \ngezogenen Kugeln n: "
                "%d\nvon den gezogenen Kugeln\nsind rot  k: %d    ",
                bigN, r, n, k);
  if (TooManyBalls(r) || TooManyBalls(n) || TooManyBalls(k)) return RefuseBalls();
  // Counts that make no urn would give a "probability" below 0 or above 1.
  if (bigN < 0 || r < 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: negative Anzahl (N oder r) ! ABBRUCH ");
    return;
  }
  if (r > bigN) {
    TerminalPrint(controlPanel, "term1",
                  "\nFEHLER: mehr rote Kugeln als Kugeln (r > N) ! ABBRUCH ");
    return;
  }
  // A negative count leaves its coefficient undefined.
  if (n < 0 || k < 0 || n - k < 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: negative Anzahl (n, k oder n-k) ! ABBRUCH ");
    return;
  }
  const double a = RunningCoefficient(r, k);
  const double b = RunningCoefficient(static_cast<std::int64_t>(bigN) - r, n - k);
  const double c = RunningCoefficient(bigN, n);
  if (c == 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: mehr Kugeln gezogen als in der Urne ! ABBRUCH ");
    return;
  }
  // Only n = 0 comes here with N = 0; the expectation would be 0 * (r / 0).
  if (bigN == 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: keine Kugeln in der Urne (N = 0) ! ABBRUCH ");
    return;
  }
  // p is 0 exactly when a or b is, even beside an infinite c; otherwise a
  // coefficient beyond the largest real would give inf, nan or a false 0.
  if (a == 0 || b == 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: Wahrscheinlichkeit p = 0 (k > r ?) ! ABBRUCH ");
    return;
  }
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return RefuseTooLarge();
  const double p = (a / c) * b;
  const double bigP = 1 / p;
  TerminalPrint(controlPanel, "term", "\n a: %f  b: %f  c: %f  ", a, b, c);
  TerminalPrint(controlPanel, "term", "\n Wahrscheinlichkeit p: %f  1/p=P: %f ", p, bigP);
  TerminalPrint(controlPanel, "term", "\n Erwartungswert: %f  ",
                n * (static_cast<double>(r) / bigN));
}

void Binomial() {
  TerminalPrint(controlPanel, "term1", "\n Binomialverteilung (mit Zurücklegen)");
  FocusConsole();
  TerminalPrint(controlPanel, "term2", "\n\n\nWahrscheinlichkeit\ndes Ereignisses\np");
  const double p = ReadReal("\n p =  ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der\nEreignisse\nn");
  const int n = ReadInt("\n n = ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der\nTreffer\nANFANG ka");
  FocusConsole();
  int ka = ReadInt("\n ka = ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der\nTreffer\nENDE ke");
  int ke = ReadInt("\n ke = ", 0);
  TerminalPrint(controlPanel, "term", "\n p: %6.3f n: %i  ka: %i  ke: %i ", p, n, ka, ke);

  double sum = 0;
  const int spacing = n < 21 ? 20 : 5;
  if (ke < ka) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: ke<ka ! Werte werden vertauscht!");
    const int t = ka;
    ka = ke;
    ke = t;
  }
  if (p >= 1) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: Wahrscheinlichkeit p >=1 ! ABBRUCH ");
    return;
  }
  if (p <= 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: Wahrscheinlichkeit p <=0 ! ABBRUCH ");
    return;
  }
  // Only nan comes here: +-inf failed one of the two tests above.
  if (!std::isfinite(p)) {
    TerminalPrint(controlPanel, "term1",
                  "\nFEHLER: Wahrscheinlichkeit p ist keine Zahl ! ABBRUCH ");
    return;
  }
  if (n < 0) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: Anzahl der Ereignisse n < 0 ! ABBRUCH ");
    return;
  }
  if (n > kMaxTrials) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: höchstens %d Ereignisse ! ABBRUCH ",
                  kMaxTrials);
    return;
  }
  // All probabilities first: the running product C(n, j) * p^j overflows for
  // large n (not below n = 1024, as it stays under (1 + p)^n), and then the
  // run is refused before any line is printed.
  for (int j = 0; j <= n; ++j) {
    double q = 1;
    for (int i = 1; i <= j; ++i) q = ((p * q) * (n - i + 1)) / i;
    for (int i = 0; i < n - j; ++i) q = (1 - p) * q;
    if (!std::isfinite(q)) return RefuseTooLarge();
    hits[j] = q;
  }
  for (int j = 0; j <= n; ++j) {
    const double q = hits[j];
    TerminalPrint(controlPanel, "term", "\n j: %d a: %f  ", j, q);
    const bool inRange = ka <= j && j <= ke;
    if (n <= 100) {
      DrawText(10, 400, MakeColor(0, 0, 0), " p-Verteilung : ");
      const int x = 150 + j * spacing;
      const int h = kit::TruncToInt(400 - 800 * q);
      const Color colour = inRange ? MakeColor(255, 0, 0) : MakeColor(0, 0, 0);
      DrawLine(x, 400, x, h, colour);
      DrawLine(x + 1, 400, x + 1, h, colour);
      kit::RecordItem(kit::Formatted("Balken j=%d: Wahrscheinlichkeit %g%s", j, q, inRange ? ", im Bereich" : ""));
    }
    if (inRange) sum += q;
  }
  TerminalPrint(controlPanel, "term", "\nka: %i ke: %i  \nWahrscheinlichkeit\nim Bereich: %6.3f  ",
                ka, ke, sum);
  TerminalPrint(controlPanel, "term", "\nErwartungswert: %f  Varianz: %f ", n * p,
                (n * p) * (1 - p));
}

struct Colour {
  const char* totalText;   // to term2, asking the colour's total
  const char* totalPrompt;
  const char* drawnText;   // to term2, asking how many were drawn
  const char* drawnPrompt;
  unsigned red, green, blue;
  int urnRow, drawnRow;
  const char* name;  // the colour, as the drawing's description names it
};

// Red, blue, yellow, green, black, white: the order of the dialogue.
const Colour kColours[6] = {
    {"\n\n\nDavon Anzahl der \nroten Kugeln:", "rot sind: ", "\n\n\nDavon rot \ngezogen ?",
     "\nrote Kugeln: ", 255, 0, 0, 10, 100, "rot"},
    {"\n\n\nDavon Anzahl der \nblauen Kugeln:", "\nblaue Kugeln: ", "\n\n\nDavon blau \ngezogen ?",
     "\nblaue Kugeln: ", 0, 0, 255, 20, 110, "blau"},
    {"\n\n\nDavon Anzahl der \ngelben Kugeln:", "\ngelbe Kugeln: ", "\n\n\nDavon gelb \ngezogen ?",
     "\ngelbe Kugeln: ", 255, 255, 0, 30, 120, "gelb"},
    {"\n\n\nDavon Anzahl der \ngrünen Kugeln:", "\ngrüne Kugeln: ", "\n\n\nDavon grün \ngezogen ?",
     "\ngrüne Kugeln: ", 0, 255, 0, 40, 130, "grün"},
    {"\n\n\nDavon Anzahl der \nschwarzen Kugeln:", "\nschwarze Kugeln: ",
     "\n\n\nDavon schwarz \ngezogen ?", "\nschwarze Kugeln: ", 0, 0, 0, 50, 140, "schwarz"},
    {"\n\n\nDavon Anzahl der \nweißen Kugeln:", "\nweiße Kugeln: ", "\n\n\nDavon weiß \ngezogen ?",
     "\nweiße Kugeln: ", 100, 100, 100, 60, 150, "weiß"},
};
enum { kRed, kBlue, kYellow, kGreen, kBlack, kWhite };

void DrawBalls(const int (&counts)[6], bool drawn) {
  std::string shown = drawn ? "gezogen wurden:" : "Inhalt der Urne:";
  for (int c = 0; c < 6; ++c) {
    const Colour& colour = kColours[c];
    const int balls = std::max(VisibleBalls(counts[c], 150), 0);
    for (int i = 0; i < balls; ++i) {
      DrawText(150 + kBallSpacing * i, drawn ? colour.drawnRow : colour.urnRow,
               MakeColor(colour.red, colour.green, colour.blue), " o ");
    }
    shown += kit::Formatted("%s %d %s", c == 0 ? "" : ",", balls, colour.name);
  }
  kit::RecordItem(std::move(shown));
}

// The six colours' counts, in the order of the dialogue: their totals in the
// urn, or how many of each were drawn.
struct SixCounts {
  int count[6];
  std::int64_t sum = 0;
  bool tooMany = false;  // a count, or the whole given, beyond kMaxBalls
};

SixCounts ReadSixCounts(bool drawn, int whole) {
  SixCounts c;
  for (int k = 0; k < 6; ++k) {
    const Colour& colour = kColours[k];
    TerminalPrint(controlPanel, "term2", "%s", drawn ? colour.drawnText : colour.totalText);
    c.count[k] = ReadInt(drawn ? colour.drawnPrompt : colour.totalPrompt, 0);
  }
  c.tooMany = TooManyBalls(whole);
  for (int k = 0; k < 6; ++k) {
    c.sum += c.count[k];
    c.tooMany = c.tooMany || TooManyBalls(c.count[k]);
  }
  return c;
}

void ColourCombinations() {
  TerminalPrint(controlPanel, "term1", "\n Hypergeometrische Verteilung (ohne Zurücklegen)\n  ");
  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der Kugeln\nin der Urne\nN");
  FocusConsole();
  const int bigN = ReadInt("\n N =    ", 0);
  const SixCounts urn = ReadSixCounts(false, bigN);
  const int(&total)[6] = urn.count;
  if (urn.tooMany) return RefuseBalls();
  DrawText(10, 10, MakeColor(0, 0, 0), " Inhalt der Urne: ");
  DrawBalls(total, false);
  if (urn.sum != bigN) {
    TerminalPrint(controlPanel, "term1", "\n FEHLER der Eingabeprüfsumme !");
    return;
  }
  TerminalPrint(controlPanel, "term1", "\n Eingabeprüfsumme ist OK ");

  TerminalPrint(controlPanel, "term2", "\n\n\nAnzahl der \ninsgesamt entnommenen \nKugeln n:");
  FocusConsole();
  const int n = ReadInt("\nentnommen n: ", 0);
  const SixCounts taken = ReadSixCounts(true, n);
  const int(&drawn)[6] = taken.count;
  if (taken.tooMany) return RefuseBalls();
  DrawText(10, 100, MakeColor(0, 0, 0), " gezogen wurden: ");
  DrawBalls(drawn, true);
  DrawText(10, 10, MakeColor(0, 0, 0), " Inhalt der Urne: ");
  if (taken.sum != n) {
    TerminalPrint(controlPanel, "term1", "\n FEHLER der Eingabeprüfsumme ! ABBRUCH");
    return;
  }
  TerminalPrint(controlPanel, "term1", "\n Eingabeprüfsumme ist OK");

  const double all = BinomialCoefficient(bigN, n);
  if (all == 0) {
    TerminalPrint(controlPanel, "term1",
                  "\nFEHLER: Binomialkoeffizient N über n ist 0 ! ABBRUCH ");
    return;
  }
  auto coefficient = [&](int c) { return BinomialCoefficient(total[c], drawn[c]); };
  double t = coefficient(kRed);
  t = coefficient(kBlue) * t;
  t = coefficient(kGreen) * t;
  t = coefficient(kWhite) * t;
  t = coefficient(kBlack) * t;
  t = coefficient(kYellow) * t;
  const double multiplicative = t / BinomialCoefficient(bigN, n);
  double u = coefficient(kRed);
  u = coefficient(kBlue) + u;
  u = coefficient(kGreen) + u;
  u = coefficient(kWhite) + u;
  u = coefficient(kBlack) + u;
  u = coefficient(kYellow) + u;
  const double additive = u / BinomialCoefficient(bigN, n);
  // An infinite coefficient makes t or u infinite, or nan next to a 0.
  if (!std::isfinite(all) || !std::isfinite(t) || !std::isfinite(u)) return RefuseTooLarge();

  TerminalPrint(controlPanel, "term", "\n Binomialkoeffizienten:");
  TerminalPrint(controlPanel, "term", "\n rot:     %g ", coefficient(kRed));
  TerminalPrint(controlPanel, "term", "\n blau:    %g ", coefficient(kBlue));
  TerminalPrint(controlPanel, "term", "\n gelb:    %g ", coefficient(kYellow));
  TerminalPrint(controlPanel, "term", "\n gruen:   %g ", coefficient(kGreen));
  TerminalPrint(controlPanel, "term", "\n schwarz: %g ", coefficient(kBlack));
  TerminalPrint(controlPanel, "term", "\n weiß:    %g ", coefficient(kWhite));
  TerminalPrint(controlPanel, "term", "\nBinomialkoeffizient für Kugeln gezogen \naus Kugeln gesamt: %g",
                BinomialCoefficient(bigN, n));
  TerminalPrint(controlPanel, "term", "\n \nWahrscheinlichkeit für \nmultiplikative Verknüpfung: %6.3e ",
                multiplicative);
  TerminalPrint(controlPanel, "term", "\n \nWahrscheinlichkeit für \nadditive Verknüpfung: %6.3e ",
                additive);
}

}  // namespace

double BinomialCoefficient(int n, int k) {
  if (n < k) {
    ConsolePrint("\n FEHLER Binomialleffizient: k>n    ");
    return 0;
  }
  double r = 1;
  for (int i = 0; i < k; ++i) r = (static_cast<double>(n - i) * r) / (i + 1);
  return r;
}

void UrnProgram() {
  FocusConsole();
  TerminalPrint(controlPanel, "term", "\n\n\nl= 0 Hypergeometrische Verteilung (ohne Zurücklegen)");
  TerminalPrint(controlPanel, "term", "\nl= 1 Binomialverteilung (mit Zurücklegen)");
  TerminalPrint(controlPanel, "term", "\nl= 2 Farbkombinationen Hypergeometrische Verteilung");
  TerminalPrint(controlPanel, "term2", "\n\n\nAuswahl des \nUrnenmodells\n (0,1,2) ? ");
  FocusConsole();
  switch (ReadInt("\n\nModell =  ", 0)) {
    case 0:
      Hypergeometric();
      break;
    case 1:
      Binomial();
      break;
    case 2:
      ColourCombinations();
      break;
    default:
      break;
  }
}
