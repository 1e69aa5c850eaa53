// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen calculation programs: a routine each, and the one table that
// the dispatcher runs them by, the menu and the selector name them by, and
// the help explains them by.
#pragma once

#include <iterator>

// Gives every calculation the same shape, a routine without parameters or result, so that one
// table can hold them all and a caller needs only a number to run one. The routines ask for their
// own input while they run. kPrograms ties each routine to its number and its German texts, and a
// check at compile time holds number and index equal, so kPrograms[n] is program n. A new program
// needs a declaration here, a definition and a row at the end of the table; the count follows by
// itself.
void QuadraticProgram();
void PolynomialProgram();
void SineProgram();
// Needs ProvideSampleTables to have run before it: until then the sample x, y and weights are all
// 0. Typed pairs overwrite the samples from the front and stay until the next fresh copy: after 3
// typed pairs, a run on 5 sample pairs uses those 3 and then samples 4 and 5.
void RegressionProgram();
void LinearSystemProgram();
void InverseMatrixProgram();
void MatrixProductProgram();
// Any model other than 0, 1 or 2 ends the run without a calculation.
void UrnProgram();
void LinExpProgram();
void SaturationProgram();
void LogisticProgram();
void PlaneProgram();
void IntersectionProgram();

// Gives program 3 fresh copies of its built-in sample tables.
void ProvideSampleTables();

// The rows fill these fields by position. The three texts share one type, so swapping two of them
// still compiles and only shows up as misplaced text.
struct Program {
  int number;         // selects it; its place in kPrograms
  void (*routine)();
  const char* name;   // as the menu lists it after "n = " (plain text, UTF-8)
  // Being HTML, a literal & or < has to be written as an entity here and in shows, whereas in name
  // an entity would appear as typed.
  const char* asks;   // its row of the help, after the name: what it asks (HTML, UTF-8) ...
  const char* shows;  // ... and what it shows
};

// Some texts repeat facts kept elsewhere: the 27 pairs of program 3 are kMaxPairs in
// regression.cpp, and "wie Programm 2" or "wie Programm 11" point to rows by number. Change them
// together.
inline constexpr Program kPrograms[] = {
    {0, QuadraticProgram, "Quadratische Funktion",
     "a, b, c von f(x) = a&middot;x&sup2; + b&middot;x + c und den Maßstab",
     "Scheitelpunkt S und Nullstellen N (nur wenn a nicht 0 ist, N nur, wenn es welche gibt), "
     "Wertetabelle, Integral, Parabel. Am Ende wartet es auf einen Klick oder Knopfdruck, der "
     "sonst nichts bewirkt."},
    {1, PolynomialProgram, "Polynom f(x), f'(x), f''(x)",
     "den Grad (1 bis 99), die Koeffizienten a[0], a[1], &hellip; und den Maßstab",
     "Nullstellen, Hoch-, Tief- und Wendepunkte, Integral; die Graphen von f (schwarz), f' (rot) "
     "und f'' (blau)"},
    {2, SineProgram, "FREIE FUNKTION programmieren f(x)=a*sin(c*x+b)+d",
     "a, b, c, d und den Maßstab",
     "Wertetabelle, Nullstellen, Hoch-, Tief- und Wendepunkte, Integral, Graph (rot)"},
    {3, RegressionProgram, "Ausgleichspolynom nach Gauss",
     "Anzahl der Wertepaare (höchstens 27), Polynomgrad (1 = Mittelwert, 2 = Gerade, "
     "3 = Parabel, &hellip;; höchstens die Anzahl der Wertepaare), ob du Wertepaare eingibst "
     "(1 = ja, sonst die ersten der 27 Beispielpaare), dann x, y (ab Grad 3 auch die Wichtung w) "
     "und den Maßstab (1 und 3 richten sich hier nach den Daten, bei 2 zählen nur die Pixel je "
     "Einheit)",
     "Koeffizienten, berechnete Werte; Punkte als rote Kreuze, die Kurve und den mittleren "
     "quadratischen Fehler in der Zeichenfläche"},
    {4, LinearSystemProgram, "Lineares Gleichungssystem",
     "Anzahl n der Gleichungen (höchstens 100), dann Zeile für Zeile a[i,j] und c[i]",
     "die Lösungen x[i]; bis n = 10 auch das System in der Zeichenfläche. Eine 0 auf der "
     "Diagonale (auch a[1,1]) stört nicht: dann werden Zeilen getauscht. Hat das System keine "
     "eindeutige Lösung, sagt es das."},
    {5, InverseMatrixProgram, "Inverse Matrix",
     "n (höchstens 100) und die Elemente a[i,j]",
     "bis n = 10 in der Zeichenfläche die Matrix, die Einheitsmatrix, zu der sie umgeformt wurde, "
     "und ihre Inverse; ist a[1,1] = 0, werden zuerst Zeilen getauscht (die pivotisierte Matrix "
     "steht auch im Bericht). Ist die Matrix nicht invertierbar, sagt es das."},
    {6, MatrixProductProgram, "Matrix Multiplikation",
     "m, n, k (je höchstens 100), dann A (m Zeilen, n Spalten) und B (n Zeilen, k Spalten)",
     "A, B und das Produkt C = A&middot;B in der Zeichenfläche (bis n = 10)"},
    {7, UrnProgram, "Stochastik Urnenmodell",
     "das Modell 0, 1 oder 2.<br>0: Kugeln N, davon rot r, gezogen n, davon rot k.<br>1: "
     "Wahrscheinlichkeit p (zwischen 0 und 1), Anzahl n, Trefferbereich ka bis ke.<br>2: Kugeln N "
     "und wie viele jeder der sechs Farben, dann gezogene Kugeln n und wie viele jeder Farbe",
     "0: Wahrscheinlichkeit ohne Zurücklegen, Erwartungswert; die Urne in der Zeichenfläche.<br>"
     "1: Wahrscheinlichkeit jeder Trefferzahl (mit Zurücklegen), Summe im Bereich, "
     "Erwartungswert, Varianz, bis n = 100 ein Säulendiagramm.<br>2: Wahrscheinlichkeiten der "
     "Farbkombination; die Urne und die gezogenen Kugeln in der Zeichenfläche"},
    {8, LinExpProgram, "f(x)=a*x+b*exp(c*x)", "a, b, c und den Maßstab", "wie Programm 2"},
    {9, SaturationProgram, "f(x)=S-c*exp(-k*t)", "S, c, k und den Maßstab", "wie Programm 2"},
    {10, LogisticProgram, "f(x)=a*S/(a+(S-a)*exp(-S*k*t))", "a, S, k und den Maßstab",
     "wie Programm 2; über eine Polstelle hinweg kein Integral"},
    {11, PlaneProgram, "Ax+By+Cz+D=0 aus P1,P2,P3", "drei Punkte P1, P2, P3 (je x, y, z)",
     "die Ebene Ax + By + Cz + D = 0; Punkte, Dreieck und Spurgeraden in einem räumlichen "
     "Koordinatensystem, im zuletzt gewählten Maßstab"},
    {12, IntersectionProgram, "Schnittpunkt Ebene mit Gerade",
     "P1, P2, P3 der Ebene, dann zwei Punkte P4, P5 der Geraden",
     "wie Programm 11, dazu die Gerade und ihren Schnittpunkt mit der Ebene (oder warum es "
     "keinen gibt)"},
};
// Valid numbers run from 0 to kProgramCount - 1, now 0 to 12. The cast makes the count an int,
// like number, so comparing the two mixes no signed and unsigned values.
inline constexpr int kProgramCount = static_cast<int>(std::size(kPrograms));

constexpr bool NumberedInOrder() {
  for (int n = 0; n < kProgramCount; ++n) {
    // A gap, a duplicate or a swap all fail here: with rows 4 and 5 exchanged, kPrograms[4].number
    // is 5 and the check stops at n = 4.
    if (kPrograms[n].number != n) return false;
  }
  return true;
}
static_assert(NumberedInOrder(), "a program's number is its place in kPrograms");
