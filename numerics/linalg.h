// SPDX-License-Identifier: GPL-3.0-or-later
// Dense linear algebra in place on the workspace matrices (1-based): Gaussian
// elimination, Gauss-Jordan inversion, one row exchange, matrix product. The
// only arguments are sizes; a stands for ws.matA, b for ws.matB, C for
// ws.matC, c for ws.vecC and x for ws.vecX. Each routine reads and writes only
// the rows and columns its sizes name; sizes above kMaxOrder touch nothing.
#pragma once

#include "workspace/workspace.h"

// The largest size that fits: rows and columns 1 to 100 of the matrices.
constexpr int kMaxOrder = kMatrixSize - 1;

// Solves a*x = c for n unknowns by Gaussian elimination and back
// substitution; a and c hold the eliminated system afterwards. A pivot that
// is unusable (0.0, so small against its column that dividing by it only
// amplifies rounding, or within the rounding noise it carries) is replaced by
// the largest usable element below it, exchanging rows of a and c. 1 when
// solved, 0 when some column offers no usable pivot (the matrix is singular
// up to rounding) or when n is not in 1..kMaxOrder.
int SolveLinearSystem(int n);

// b = inverse of a by Gauss-Jordan elimination, with the same pivot rule
// (rows of a and b are exchanged together); a becomes the unit matrix up to
// rounding. 1 when inverted (also for n < 1, which changes nothing), 0 when
// some column offers no usable pivot or n > kMaxOrder.
int InvertMatrix(int n);

// The two rows that PivotRows exchanged; p == r == 0 when it changed nothing.
struct RowExchange {
  int p = 0, r = 0;
};

// Exchanges row p, the one with the smallest diagonal magnitude (lowest index
// among equals), with the last row r whose element in column p exceeds that
// magnitude (row 1 when none does), over columns 1..n, and c[p] with c[r].
RowExchange PivotRows(int n);

// C = a*b for an m by n matrix a and an n by k matrix b; only C[1..m][1..k]
// is written.
void MultiplyMatrices(int m, int n, int k);
