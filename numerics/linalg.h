// Dense linear algebra in place on the workspace matrices (1-based): Gaussian
// elimination, Gauss-Jordan inversion, one row exchange, matrix product. The
// only arguments are sizes; a stands for ws.matA, b for ws.matB, C for
// ws.matC, c for ws.vecC and x for ws.vecX. Each routine reads and writes only
// the rows and columns its sizes name; sizes above kMaxOrder touch nothing.
#pragma once

#include "workspace/workspace.h"

// The largest size that fits: rows and columns 1 to 100 of the matrices.
constexpr int kMaxOrder = kMatrixSize - 1;

// Solves a*x = c for n unknowns by elimination without row exchange and back
// substitution; a and c hold the eliminated system afterwards. 1 when solved,
// 0 when a pivot is exactly 0.0 (the components below the failing row are
// then already written) or when n is not in 1..kMaxOrder.
int SolveLinearSystem(int n);

// b = inverse of a by Gauss-Jordan elimination without row exchange; a becomes
// the unit matrix up to rounding. 1 when inverted (also for n < 1, which
// changes nothing), 0 when a pivot is exactly 0.0 or n > kMaxOrder.
int InvertMatrix(int n);

// Exchanges row p, the one with the smallest diagonal magnitude (lowest index
// among equals), with the last row r whose element in column p exceeds that
// magnitude (row 1 when none does), over columns 1..n, and c[p] with c[r].
void PivotRows(int n);

// C = a*b for an m by n matrix a and an n by k matrix b; only C[1..m][1..k]
// is written.
void MultiplyMatrices(int m, int n, int k);
