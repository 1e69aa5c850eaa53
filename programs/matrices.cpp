// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 4, 5 and 6: a system of n linear equations, the inverse of an n by
// n matrix and the product of an m by n and an n by k matrix. The matrices are
// shown as text in the graphic area, over whatever it shows, in its current
// font; a matrix is drawn only when its governing size n is at most 10.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "numerics/linalg.h"
#include "platform/core/area_content.h"
#include "platform/core/printf.h"
#include "platform/kit.h"
#include "plot/content.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

constexpr int kMaxDrawn = 10;  // larger matrices are not drawn

// A size read from the console into `size`. Sizes above kMaxOrder do not fit
// the workspace: they are refused with an error line and false. A size below
// 1 reads no elements and counts as 0.
bool ReadSize(const char* prompt, int& size) {
  const int typed = ReadInt(prompt, 0);
  if (typed > kMaxOrder) {
    TerminalPrint(controlPanel, "term1", "\n\n FEHLER: höchstens 100 Zeilen und Spalten ! ");
    return false;
  }
  size = std::max(typed, 0);
  return true;
}

// The order n of programs 4 and 5; false when refused. (No warning about a
// zero in a[1][1]: the solver and the inversion exchange rows for it.)
bool ReadOrder(int& n) {
  TerminalPrint(controlPanel, "term2", "\n\n\n Anzahl der\n Gleichungen n\n eingeben ");
  FocusConsole();
  return ReadSize("n eingeben: ", n);
}

// Element (i, j) of the matrix called `name` ('a' or 'b'): its place in term2,
// then the console read.
double ReadElement(char name, int i, int j) {
  TerminalPrint(controlPanel, "term2", "\n %c[%i,%i]; ", name, i, j);
  const char prompt[] = {name, ' ', '=', ' ', ' ', '\0'};
  return ReadReal(prompt, 0.0);
}

// Reads the rows x columns elements of matrix m, called `name` ('a' or 'b'),
// row by row, each row begun on a new line of term2: shown(i, j) shows an
// element once it is read, rowDone(i) follows each row.
template <typename Shown, typename RowDone>
void ReadMatrix(char name, double (&m)[kMatrixSize][kMatrixSize], int rows, int columns,
                Shown shown, RowDone rowDone) {
  for (int i = 1; i <= rows; ++i) {
    TerminalPrint(controlPanel, "term2", "\n ");
    for (int j = 1; j <= columns; ++j) {
      m[i][j] = ReadElement(name, i, j);
      shown(i, j);
    }
    rowDone(i);
  }
}

// Exchanges columns e.p and e.r of m over rows 1..n (nothing when e is empty).
void ExchangeColumns(double (&m)[kMatrixSize][kMatrixSize], RowExchange e, int n) {
  if (e.p == e.r) return;
  for (int i = 1; i <= n; ++i) std::swap(m[i][e.p], m[i][e.r]);
}

// Row i of m as drawn, for the area's content: "Matrix A, Zeile 1: 2.000,
// -0.500", each element with the decimals it is drawn with.
void RecordRow(const char* name, const double (&m)[kMatrixSize][kMatrixSize], int i, int columns,
               int decimals) {
  std::string text = kit::Formatted("%s, Zeile %d:", name, i);
  for (int j = 1; j <= columns; ++j) {
    text += kit::Formatted(j == 1 ? " %.*f" : ", %.*f", decimals, m[i][j]);
  }
  kit::RecordItem(std::move(text));
}

void RecordRows(const char* name, const double (&m)[kMatrixSize][kMatrixSize], int rows,
                int columns, int decimals) {
  for (int i = 1; i <= rows; ++i) RecordRow(name, m, i, columns, decimals);
}

Color Blue() { return MakeColor(0, 0, 255); }
Color Black() { return MakeColor(0, 0, 0); }

}  // namespace

void LinearSystemProgram() {
  DrawText(10, 5, Black(), "Lineare Gleichungen mit n Unbekannten");
  DrawText(10, 40, Black(), "a[1,1]*x[1] + a[1,2]*x[2 ]+ . . . + a[1,n]*x[n] = c[1]");
  DrawText(10, 55, Black(), "a[2,1]*x[1] + a[2,2]*x[2] + . . . + a[2,n]*x[n] = c[2]");
  DrawText(10, 70, Black(), "  .                                .           .  ");
  DrawText(10, 85, Black(), "  .                                .           .  ");
  DrawText(10, 100, Black(), "  .                                .           .  ");
  DrawText(10, 115, Black(), "a[n,1]*x[1] + a[n,2]*x[2]+ . . . + a[n,n]*x[n] = c[n]");
  kit::RecordItem("Lineare Gleichungen mit n Unbekannten, allgemein Gleichung i: a[i,1]*x[1] bis "
                  "a[i,n]*x[n] = c[i]");

  int n = 0;
  if (!ReadOrder(n)) return;
  const bool drawn = n <= kMaxDrawn;

  ReadMatrix(
      'a', ws.matA, n, n,
      [&](int i, int j) {
        if (!drawn) return;
        // The unknown's name stands to the right of its coefficient.
        DrawTextF(50 * j + 250, 15 * i - 5, Blue(), " %6.2f  ", ws.matA[i][j]);
        DrawTextF(50 * j + 250, 15 * i - 5, Black(), "            x%i ", j);
      },
      [&](int i) {
        TerminalPrint(controlPanel, "term2", "\n   c[%i]; ", i);
        ws.vecC[i] = ReadReal("c =  ", 0.0);
        if (drawn) {
          DrawTextF(50 * n + 330, 15 * i - 5, MakeColor(255, 0, 0), "= %6.2f ", ws.vecC[i]);
          std::vector<std::pair<double, std::string>> terms;
          for (int j = 1; j <= n; ++j) terms.emplace_back(ws.matA[i][j], kit::Formatted("*x%d", j));
          kit::RecordItem(kit::Formatted("Gleichung %d: ", i) + SignedTerms(terms) +
                          kit::Formatted(" = %.2f", ws.vecC[i]));
        }
      });

  TerminalPrint(controlPanel, "term3", "\n ");
  ws.resultCode = SolveLinearSystem(n);
  if (ws.resultCode == 0) {
    TerminalPrint(controlPanel, "term1", "\n keine Lösung wegen Division durch 0 ");
    return;
  }

  TerminalPrint(controlPanel, "term", "\n\n\n Lösungen: ");
  std::string solutions = "Lösungen:";
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(ws.vecX[i]) >= 0.001) {
      TerminalPrint(controlPanel, "term", "\n x[%i]= %7.3f ", i, ws.vecX[i]);
    } else {
      TerminalPrint(controlPanel, "term", "\n x[%i]= %e ", i, ws.vecX[i]);
    }
    if (drawn) {
      DrawTextF(50 * n + 380, 15 * i - 5, MakeColor(0, 155, 0), "x[%i]= %7.3f ", i, ws.vecX[i]);
      solutions += kit::Formatted(i == 1 ? " x[%d]= %.3f" : ", x[%d]= %.3f", i, ws.vecX[i]);
    }
  }
  if (drawn && n > 0) kit::RecordItem(std::move(solutions));
  TerminalPrint(controlPanel, "term3", "\n ");
}

void InverseMatrixProgram() {
  int n = 0;
  if (!ReadOrder(n)) return;
  const bool drawn = n <= kMaxDrawn;

  ReadMatrix(
      'a', ws.matA, n, n,
      [&](int i, int j) {
        if (!drawn) return;
        DrawTextF(55 * j + 50, 15 * i - 5, Blue(), " %7.3f  ", ws.matA[i][j]);
        TerminalPrint(controlPanel, "term", "\n a[%i,%i] = %7.3f; ", i, j, ws.matA[i][j]);
      },
      [&](int i) {
        if (drawn) RecordRow("Matrix A", ws.matA, i, n, 3);
      });
  TerminalPrint(controlPanel, "term3", "\n ");

  // Rows are exchanged only for a zero in the first place. The inverse of
  // the exchanged matrix P*A is A^-1 * P^-1; the same exchanges applied to
  // its columns, last one first, give back A^-1.
  RowExchange first, second;
  if (ws.matA[1][1] == 0.0) {
    first = PivotRows(n);
    second = PivotRows(n);
    TerminalPrint(controlPanel, "term", "\n Pivotisierte Matrix: ");
    DrawText(55 * n + 165, 10, Blue(), "pivotisierte Matrix:");
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        if (drawn) DrawTextF(55 * j + 400, 15 * i - 5, Blue(), " %7.3f  ", ws.matA[i][j]);
        TerminalPrint(controlPanel, "term", "\n a[%i,%i] = %7.3f; ", i, j, ws.matA[i][j]);
      }
    }
    if (drawn) RecordRows("pivotisierte Matrix", ws.matA, n, n, 3);
  }

  ws.resultCode = InvertMatrix(n);
  if (ws.resultCode == 0) {
    TerminalPrint(controlPanel, "term1", "\n keine Lösung wegen Division durch 0 ");
    return;
  }
  ExchangeColumns(ws.matB, second, n);
  ExchangeColumns(ws.matB, first, n);

  TerminalPrint(controlPanel, "term3", "\n ");
  for (int i = 1; i <= n; ++i) {
    TerminalPrint(controlPanel, "term2", "\n ");
    if (!drawn) continue;
    for (int j = 1; j <= n; ++j) {
      DrawTextF(50 * j + 50, 15 * i + 95, Blue(), " %8.4f  ", ws.matA[i][j]);
      DrawTextF(60 * j + 400, 15 * i + 95, Blue(), " %8.4f  ", ws.matB[i][j]);
    }
  }
  if (drawn) {
    RecordRows("umgeformte Matrix A", ws.matA, n, n, 4);
    RecordRows("inverse Matrix", ws.matB, n, n, 4);
  }
}

void MatrixProductProgram() {
  TerminalPrint(controlPanel, "term1", "\nMatrix Multiplikation A(m,n) * B(n,m) = C(m,n)");
  TerminalPrint(controlPanel, "term2", "\n\n\n Matrix A\n Zeilen m\n eingeben ");
  FocusConsole();
  int m = 0, n = 0, k = 0;
  if (!ReadSize("\nm eingeben: ", m)) return;
  TerminalPrint(controlPanel, "term2", "\n\n\n Matrix A\n Spalten n\n eingeben ");
  if (!ReadSize("\nn eingeben: ", n)) return;
  TerminalPrint(controlPanel, "term2", "\n\n\n Matrix B\n Spalten k\n eingeben ");
  if (!ReadSize("\nk eingeben: ", k)) return;
  // n governs the drawing of all three matrices.
  const bool drawn = n <= kMaxDrawn;

  ReadMatrix(
      'a', ws.matA, m, n,
      [&](int i, int j) {
        if (drawn) DrawTextF(50 * j + 50, 15 * i - 5, Blue(), " %6.3f  ", ws.matA[i][j]);
      },
      [&](int i) {
        if (drawn) RecordRow("Matrix A", ws.matA, i, n, 3);
      });
  ReadMatrix(
      'b', ws.matB, n, k,
      [&](int i, int j) {
        if (drawn) DrawTextF(50 * j + 450, 15 * i - 5, Blue(), " %6.3f  ", ws.matB[i][j]);
      },
      [&](int i) {
        if (drawn) RecordRow("Matrix B", ws.matB, i, k, 3);
      });

  MultiplyMatrices(m, n, k);

  for (int i = 1; i <= m; ++i) {
    TerminalPrint(controlPanel, "term2", "\n ");
    if (!drawn) continue;
    for (int j = 1; j <= k; ++j) {
      DrawTextF(60 * j + 50, 15 * i + 195, Blue(), " %7.3f  ", ws.matC[i][j]);
    }
  }
  if (drawn) RecordRows("Produkt C", ws.matC, m, k, 3);
}
