// The loop orders below are fixed so that a matrix always gives the same
// bits: rows and columns are treated in the order written, and every sum runs
// upward from 0.0. Zero tests are exact comparisons with 0.0, so a rounding
// residue is a pivot like any other; the solvers never exchange rows. A size
// above kMaxOrder does not fit the workspace: the routines then touch nothing.
#include "numerics/linalg.h"

#include <cmath>
#include <utility>

#include "workspace/workspace.h"

int SolveLinearSystem(int n) {
  if (n < 1 || n > kMaxOrder) return 0;
  auto& a = ws.matA;
  auto& c = ws.vecC;
  auto& x = ws.vecX;

  // Forward elimination; a column with a zero pivot is left as it is.
  for (int i = 1; i <= n; ++i) {
    if (a[i][i] == 0.0) continue;
    for (int j = i + 1; j <= n; ++j) {
      const double e = -a[j][i] / a[i][i];
      c[j] = c[j] + c[i] * e;
      for (int k = i; k <= n; ++k) a[j][k] = a[j][k] + a[i][k] * e;
    }
  }

  // Back substitution; a zero pivot stops it with x[m+1..n] written.
  if (a[n][n] == 0.0) return 0;
  x[n] = c[n] / a[n][n];
  for (int m = n - 1; m >= 1; --m) {
    double s = 0.0;
    for (int k = m + 1; k <= n; ++k) s = s + a[m][k] * x[k];
    if (a[m][m] == 0.0) return 0;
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

  // Forward phase: zeros below the diagonal. Every column's pivot is tested,
  // the last one's too, though no row lies below it.
  for (int i = 1; i <= n; ++i) {
    if (a[i][i] == 0.0) return 0;
    for (int j = i + 1; j <= n; ++j) {
      const double e = -a[j][i] / a[i][i];
      for (int k = i; k <= n; ++k) a[j][k] = a[j][k] + a[i][k] * e;
      for (int l = 1; l <= n; ++l) b[j][l] = b[j][l] + b[i][l] * e;
    }
  }

  // Backward phase: zeros above the diagonal, from the last column up.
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

void PivotRows(int n) {
  if (n > kMaxOrder) return;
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

  if (p == r) return;
  for (int j = 1; j <= n; ++j) std::swap(a[p][j], a[r][j]);
  std::swap(ws.vecC[p], ws.vecC[r]);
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
