// SPDX-License-Identifier: GPL-3.0-or-later
// The loop orders below are fixed so that a matrix always gives the same
// bits: rows and columns are treated in the order written, and every sum runs
// upward from 0.0. Rows are exchanged only where a pivot is unusable, so a
// system that elimination in the written order handles keeps its exact
// results, and a pivot that is only a rounding residue is never divided by.
// A size above kMaxOrder does not fit the workspace: the routines then touch
// nothing.
#include "numerics/linalg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numerics/elementary.h"
#include "workspace/workspace.h"

namespace {

// noise[j][k] estimates the rounding error that a[j][k] carries: every
// rounding of the typed value and of each operation that formed it counts as
// an independent error of up to half a unit in the last place, and such
// errors add like random ones (root of the sum of squares). The multipliers'
// errors are included: a row that elimination has reduced to rounding
// residues is noise as a whole, however small its multipliers were.
double noise[kMatrixSize][kMatrixSize];

constexpr double kUnit = 0x1p-53;  // half a unit in the last place of 1

void StartNoise(int n) {
  for (int i = 1; i <= n; ++i) {
    for (int k = 1; k <= n; ++k) noise[i][k] = kUnit * std::fabs(ws.matA[i][k]);
  }
}

// A pivot is unusable when it is so small against its column that dividing
// by it only amplifies rounding (|a[j][i]| <= n * 2^-52 * the largest
// |a[r][i]|, r >= i), or when it is no more than four times its estimated
// noise. Exactly 0.0 never is usable, and neither is NaN or an infinity.
bool Usable(int j, int i, int n) {
  const double p = std::fabs(ws.matA[j][i]);
  double column = 0.0;
  for (int r = i; r <= n; ++r) column = std::max(column, std::fabs(ws.matA[r][i]));
  return p > n * 0x1p-52 * column && p > 4.0 * noise[j][i];
}

// The row below i with the largest usable element in column i (the first of
// equals), or 0 when there is none.
int UsableRowBelow(int i, int n) {
  int best = 0;
  for (int j = i + 1; j <= n; ++j) {
    if (!Usable(j, i, n)) continue;
    if (best == 0 || std::fabs(ws.matA[j][i]) > std::fabs(ws.matA[best][i])) best = j;
  }
  return best;
}

void ExchangeRows(double (&m)[kMatrixSize][kMatrixSize], int i, int r, int n) {
  for (int k = 1; k <= n; ++k) std::swap(m[i][k], m[r][k]);
}

// Makes a[i][i] a usable pivot, exchanging row i with the best row below when
// it is not (the same rows of noise and, through exchangeOther, of c or b
// follow). False when no row offers one: the matrix is singular up to
// rounding.
template <typename ExchangeOther>
bool SettlePivot(int i, int n, ExchangeOther&& exchangeOther) {
  if (Usable(i, i, n)) return true;
  const int r = UsableRowBelow(i, n);
  if (r == 0) return false;
  ExchangeRows(ws.matA, i, r, n);
  ExchangeRows(noise, i, r, n);
  exchangeOther(r);
  return true;
}

// a[j] += a[i] * e over columns i..n, where e = -a[j][i] / a[i][i], with the
// noise that follows.
void EliminateRow(int j, int i, int n, double e) {
  auto& a = ws.matA;
  const double ae = std::fabs(e);
  const double noiseE =
      num::Hypot(num::Hypot(noise[j][i], ae * noise[i][i]) / std::fabs(a[i][i]), kUnit * ae);
  for (int k = i; k <= n; ++k) {
    const double product = a[i][k] * e;
    a[j][k] = a[j][k] + product;
    noise[j][k] = num::Hypot(num::Hypot(noise[j][k], ae * noise[i][k]),
                             num::Hypot(std::fabs(a[i][k]) * noiseE,
                                        kUnit * num::Hypot(product, a[j][k])));
  }
}

}  // namespace

int SolveLinearSystem(int n) {
  if (n < 1 || n > kMaxOrder) return 0;
  auto& a = ws.matA;
  auto& c = ws.vecC;
  auto& x = ws.vecX;

  StartNoise(n);
  for (int i = 1; i <= n; ++i) {
    if (!SettlePivot(i, n, [&](int r) { std::swap(c[i], c[r]); })) return 0;
    for (int j = i + 1; j <= n; ++j) {
      const double e = -a[j][i] / a[i][i];
      c[j] = c[j] + c[i] * e;
      EliminateRow(j, i, n, e);
    }
  }

  // Back substitution over the settled pivots.
  x[n] = c[n] / a[n][n];
  for (int m = n - 1; m >= 1; --m) {
    double s = 0.0;
    for (int k = m + 1; k <= n; ++k) s = s + a[m][k] * x[k];
    x[m] = (c[m] - s) / a[m][m];
  }
  return 1;
}

int InvertMatrix(int n) {
  if (n > kMaxOrder) return 0;
  auto& a = ws.matA;
  auto& b = ws.matB;

  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) b[i][j] = i == j ? 1.0 : 0.0;
  }

  // Forward phase: zeros below the diagonal. Every column's pivot is settled,
  // the last one's too, though no row lies below it. Exchanging rows of a
  // and b together keeps b the inverse of the matrix a held on entry.
  StartNoise(n);
  for (int i = 1; i <= n; ++i) {
    if (!SettlePivot(i, n, [&](int r) { ExchangeRows(b, i, r, n); })) return 0;
    for (int j = i + 1; j <= n; ++j) {
      const double e = -a[j][i] / a[i][i];
      EliminateRow(j, i, n, e);
      for (int l = 1; l <= n; ++l) b[j][l] = b[j][l] + b[i][l] * e;
    }
  }

  // Backward phase: zeros above the diagonal, from the last column up. The
  // diagonal holds the settled pivots up to rounding residues.
  for (int d = n; d >= 2; --d) {
    if (a[d][d] == 0.0) return 0;
    for (int r = d - 1; r >= 1; --r) {
      const double f = -a[r][d] / a[d][d];
      for (int k = d; k >= 1; --k) a[r][k] = a[r][k] + a[d][k] * f;
      for (int l = 1; l <= n; ++l) b[r][l] = b[r][l] + b[d][l] * f;
    }
  }

  // Normalisation; the divisor is taken before the row changes.
  for (int i = 1; i <= n; ++i) {
    const double p = a[i][i];
    if (p == 0.0) return 0;
    for (int j = 1; j <= n; ++j) {
      b[i][j] = b[i][j] / p;
      a[i][j] = a[i][j] / p;
    }
  }
  return 1;
}

RowExchange PivotRows(int n) {
  if (n < 1 || n > kMaxOrder) return {};
  auto& a = ws.matA;

  int p = 1;
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(a[i][i]) < std::fabs(a[p][p])) p = i;
  }
  const double t = std::fabs(a[p][p]);
  int r = 1;
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(a[i][p]) > t) r = i;
  }

  if (p == r) return {};
  for (int j = 1; j <= n; ++j) std::swap(a[p][j], a[r][j]);
  std::swap(ws.vecC[p], ws.vecC[r]);
  return {p, r};
}

void MultiplyMatrices(int m, int n, int k) {
  if (m > kMaxOrder || n > kMaxOrder || k > kMaxOrder) return;
  auto& a = ws.matA;
  auto& b = ws.matB;
  auto& C = ws.matC;

  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= k; ++j) C[i][j] = 0.0;
  }
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= k; ++j) {
      for (int l = 1; l <= n; ++l) C[i][j] = C[i][j] + a[i][l] * b[l][j];
    }
  }
}
