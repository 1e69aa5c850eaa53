// SPDX-License-Identifier: GPL-3.0-or-later
// The least-squares fit and the Cholesky routines. Every sum runs in ascending
// index and subtracts term by term, so the results are the same bits everywhere.
#include "numerics/lsq_fit.h"

#include <cmath>

#include "numerics/alloc.h"

namespace {

// A pivot must be finite and at least the threshold; one equal to it passes.
// Written as a positive test so that NaN fails (every comparison with NaN is
// false), and with isfinite because +inf would pass the threshold and then
// yield inf or NaN coefficients. Moments that overflow reach the decomposition
// as infinities: a non-finite element of the lower triangle enters a later
// pivot as its square, which makes that pivot -inf or NaN (inf - inf), so the
// fit reports 2 instead of returning such coefficients.
bool PivotUsable(double t) { return t >= MachineEpsilon() && std::isfinite(t); }

bool RowsPresent(int n, double** A) {
  if (A == nullptr) return false;
  for (int i = 0; i < n; ++i)
    if (A[i] == nullptr) return false;
  return true;
}

}  // namespace

double MachineEpsilon() {
  static const double eps = std::ldexp(1.0, -104);
  return eps;
}

int CholeskyDecompose(int n, double** A) {
  if (n < 1 || !RowsPresent(n, A)) return 1;
  if (!PivotUsable(A[0][0])) return 2;
  A[0][0] = std::sqrt(A[0][0]);
  for (int j = 1; j < n; ++j) A[j][0] = A[j][0] / A[0][0];
  for (int i = 1; i < n; ++i) {
    double t = A[i][i];
    for (int k = 0; k < i; ++k) t = t - A[i][k] * A[i][k];
    if (!PivotUsable(t)) return 2;
    A[i][i] = std::sqrt(t);
    for (int j = i + 1; j < n; ++j) {
      double s = A[j][i];
      for (int k = 0; k < i; ++k) s = s - A[i][k] * A[j][k];
      A[j][i] = s / A[i][i];
    }
  }
  return 0;
}

int CholeskySolve(int n, double** A, const double* b, double* x) {
  if (n < 1 || b == nullptr || x == nullptr || !RowsPresent(n, A)) return 1;
  if (A[0][0] == 0) return 1;
  // Forward: L y = b, y kept in x.
  x[0] = b[0] / A[0][0];
  for (int i = 1; i < n; ++i) {
    double s = 0;
    for (int k = 0; k < i; ++k) s += A[i][k] * x[k];
    if (A[i][i] == 0) return 1;
    x[i] = (b[i] - s) / A[i][i];
  }
  // Backward: L^T x = y, reading L by columns.
  x[n - 1] = x[n - 1] / A[n - 1][n - 1];
  for (int i = n - 2; i >= 0; --i) {
    double s = 0;
    for (int k = i + 1; k < n; ++k) s += A[k][i] * x[k];
    x[i] = (x[i] - s) / A[i][i];
  }
  return 0;
}

int choly(int mode, int n, double** A, const double* b, double* x) {
  if (A == nullptr || n < 1) return 1;
  switch (mode) {
    case 0: {
      const int r = CholeskyDecompose(n, A);
      return r != 0 ? r : CholeskySolve(n, A, b, x);
    }
    case 1: return CholeskyDecompose(n, A);
    case 2: return CholeskySolve(n, A, b, x);
    default: return 3;
  }
}

int FitPolynomial(int m, int n, const double* x, const double* y, const double* w, double* c) {
  if (m < 0 || n < m) return 1;
  const unsigned size = static_cast<unsigned>(m) + 1;
  AllocRecord* list = NewAllocList();
  double** A = static_cast<double**>(AllocBlock(list, 2, size, size));
  double* b = static_cast<double*>(AllocBlock(list, 0, size, 0));
  if (!AllocListComplete(list)) {
    FreeAllocList(list);
    return 3;
  }
  for (int i = 0; i <= m; ++i) {
    b[i] = 0;
    A[m][i] = 0;
    A[i][0] = 0;
  }
  // The first column collects s(0) .. s(m), the last row s(m) .. s(2m); the
  // powers come from the running product p, never from a power function.
  for (int k = 0; k <= n; ++k) {
    double p = w[k];
    for (int j = 0; j < m; ++j) {
      A[j][0] += p;
      b[j] += p * y[k];
      p = x[k] * p;
    }
    A[m][0] += p;
    b[m] += p * y[k];
    for (int j = 1; j <= m; ++j) {
      p = x[k] * p;
      A[m][j] += p;
    }
  }
  // A[i][j] = s(i + j): each row is the one below shifted right by one.
  for (int i = m - 1; i >= 0; --i)
    for (int j = 0; j < m; ++j) A[i][j + 1] = A[i + 1][j];
  const int r = choly(0, m + 1, A, b, c);
  FreeAllocList(list);
  return r != 0 ? 2 : 0;
}
