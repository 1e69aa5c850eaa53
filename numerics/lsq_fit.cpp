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

namespace {

constexpr double kUnit = 0x1p-53;  // half a unit in the last place of 1

// Steps 3 to 5 of the fit: A[i][j] = s(i + j), b[i] = sum of w x^i y.
void BuildNormalEquations(int m, int n, const double* x, const double* y, const double* w,
                          double** A, double* b) {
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
}

// The moments s(0) .. s(2m) as A holds them before its decomposition
// (s[0][q]), and the rounding error each carries (s[1][q]). The error is
// estimated as the linear systems estimate theirs: every rounding, of the
// typed x and w and of each operation, an independent error of up to half a
// unit in the last place, adding like random ones. w x^q carries the
// rounding of w, q times that of x and q of its products.
void Moments(int m, int n, const double* x, const double* w, double** A, double** s) {
  for (int q = 0; q <= 2 * m; ++q) {
    s[0][q] = q <= m ? A[q][0] : A[m][q - m];
    double squares = 0, sum = 0;
    for (int k = 0; k <= n; ++k) {
      double p = w[k];
      for (int j = 0; j < q; ++j) p = x[k] * p;
      sum += p;
      const double term = kUnit * std::fabs(p) * (1 + 2 * q);
      squares += term * term + (kUnit * sum) * (kUnit * sum);
    }
    s[1][q] = std::sqrt(squares);
  }
}

double Hypot3(double a, double b, double c) { return std::sqrt(a * a + b * b + c * c); }

// Whether the factor L (lower triangle of L, from CholeskyDecompose of the
// moments s) is carried by the arithmetic: every pivot stands clear of the
// rounding error it carries (more than four times its estimate, the rule of
// the linear systems). noise[j][k] receives the estimate for L[j][k]. A
// pivot within its noise is 0 for all the arithmetic knows: the normal
// equations are singular within their rounding.
bool FactorCarried(int size, double** L, double** s, double** noise) {
  for (int i = 0; i < size; ++i) {
    // The pivot, in the decomposition's order of operations.
    double t = s[0][2 * i];
    double squares = s[1][2 * i] * s[1][2 * i];
    for (int k = 0; k < i; ++k) {
      t = t - L[i][k] * L[i][k];
      const double e = 2 * std::fabs(L[i][k]) * noise[i][k];
      squares += e * e + (kUnit * t) * (kUnit * t);
    }
    const double pivotNoise = std::sqrt(squares);
    if (!(t > 4 * pivotNoise) || !std::isfinite(t)) return false;
    const double d = L[i][i];
    noise[i][i] = std::hypot(pivotNoise / (2 * d), kUnit * d);
    for (int j = i + 1; j < size; ++j) {
      double r = s[0][i + j];
      double sq = s[1][i + j] * s[1][i + j];
      for (int k = 0; k < i; ++k) {
        r = r - L[i][k] * L[j][k];
        const double e1 = std::fabs(L[i][k]) * noise[j][k];
        const double e2 = std::fabs(L[j][k]) * noise[i][k];
        sq += e1 * e1 + e2 * e2 + (kUnit * r) * (kUnit * r);
      }
      noise[j][i] = Hypot3(std::sqrt(sq) / d, std::fabs(L[j][i]) * noise[i][i] / d,
                           kUnit * L[j][i]);
    }
  }
  return true;
}

// The blocks of one fit: the normal equations in the powers of x, and those of the
// same fit in the centred and scaled variable u = (x - centre) / half.
struct FitBlocks {
  double** A;      // normal matrix, then its factor
  double* b;       // right-hand side
  double** s;      // moments and their noise (2 rows of 2m + 1)
  double** noise;  // the factor's noise
  double* u;       // the points in the centred variable
  double* a;       // coefficients in u
  double* q;       // the same polynomial in powers of x
  double* bound;   // the size of each of its coefficients' rounding
};

// The largest |x| of the points, at least 1: the size of x^j in the
// coefficients' terms.
double Reach(int n, const double* x) {
  double reach = 1;
  for (int k = 0; k <= n; ++k) reach = std::fmax(reach, std::fabs(x[k]));
  return reach;
}

// The fit in u = (x - centre) / half, where the powers of the data lie in
// -1 .. 1, converted to powers of x (f.q). The tolerance it is held to is
// set in `tolerance`: six significant digits (as much as "%g" shows) of the
// fit's values at the data. False when the normal equations in u are
// singular within their rounding, or the powers of x cannot carry the fit:
// the rounding of the conversion exceeds that tolerance.
bool FitCentred(int m, int n, const double* x, const double* y, const double* w,
                const FitBlocks& f, double& tolerance) {
  const int size = m + 1;
  double low = x[0], high = x[0];
  for (int k = 1; k <= n; ++k) {
    low = std::fmin(low, x[k]);
    high = std::fmax(high, x[k]);
  }
  const double centre = low * 0.5 + high * 0.5;
  const double half = high * 0.5 - low * 0.5;
  if (!(half > 0) || !std::isfinite(half) || !std::isfinite(centre)) return false;
  for (int k = 0; k <= n; ++k) f.u[k] = (x[k] - centre) / half;
  BuildNormalEquations(m, n, f.u, y, w, f.A, f.b);
  Moments(m, n, f.u, w, f.A, f.s);
  if (CholeskyDecompose(size, f.A) != 0 || !FactorCarried(size, f.A, f.s, f.noise) ||
      CholeskySolve(size, f.A, f.b, f.a) != 0) {
    return false;
  }
  // Powers of x from powers of u = alpha x + beta, by Horner's rule on the
  // coefficients: q <- q (alpha x + beta) + a[j]. The same rule over the
  // magnitudes gives the size of the terms each coefficient is summed from.
  const double alpha = 1 / half, beta = -centre / half;
  for (int j = 0; j < size; ++j) f.q[j] = f.bound[j] = 0;
  f.q[0] = f.a[m];
  f.bound[0] = std::fabs(f.a[m]);
  for (int j = m - 1; j >= 0; --j) {
    for (int i = m - j; i >= 1; --i) {
      f.q[i] = f.q[i] * beta + f.q[i - 1] * alpha;
      f.bound[i] = f.bound[i] * std::fabs(beta) + f.bound[i - 1] * std::fabs(alpha);
    }
    f.q[0] = f.q[0] * beta + f.a[j];
    f.bound[0] = f.bound[0] * std::fabs(beta) + std::fabs(f.a[j]);
  }
  double scale = 0;
  for (int k = 0; k <= n; ++k) {
    double value = 0, powerU = 1;
    for (int j = 0; j < size; ++j) {
      value = value + powerU * f.a[j];
      powerU = powerU * f.u[k];
    }
    scale = std::fmax(scale, std::fmax(std::fabs(value), std::fabs(y[k])));
  }
  tolerance = 1e-6 * scale;
  // Each coefficient is rounded 2m + 2 times over terms of its size, the
  // errors adding like random ones, and weighs x^j at the data.
  const double reach = Reach(n, x);
  double error = 0, power = 1;
  for (int j = 0; j < size; ++j) {
    error += kUnit * std::sqrt(2.0 * m + 2) * f.bound[j] * power;
    power *= reach;
  }
  return error <= tolerance && std::isfinite(tolerance);
}

// How far apart two coefficient vectors lie at the data: each coefficient's
// difference weighed with x^j, summed without cancelling.
double FitGap(int m, int n, const double* x, const double* c, const double* q) {
  const double reach = Reach(n, x);
  double gap = 0, power = 1;
  for (int j = 0; j <= m; ++j) {
    gap += std::fabs(c[j] - q[j]) * power;
    power *= reach;
  }
  return gap;
}

}  // namespace

int FitPolynomial(int m, int n, const double* x, const double* y, const double* w, double* c) {
  if (m < 0 || n < m) return 1;
  const unsigned size = static_cast<unsigned>(m) + 1;
  const unsigned moments = 2 * static_cast<unsigned>(m) + 1;
  const unsigned points = static_cast<unsigned>(n) + 1;
  AllocRecord* list = NewAllocList();
  FitBlocks f;
  f.A = static_cast<double**>(AllocBlock(list, 2, size, size));
  f.b = static_cast<double*>(AllocBlock(list, 0, size, 0));
  f.s = static_cast<double**>(AllocBlock(list, 2, 2, moments));
  f.noise = static_cast<double**>(AllocBlock(list, 2, size, size));
  f.u = static_cast<double*>(AllocBlock(list, 0, points, 0));
  f.a = static_cast<double*>(AllocBlock(list, 0, size, 0));
  f.q = static_cast<double*>(AllocBlock(list, 0, size, 0));
  f.bound = static_cast<double*>(AllocBlock(list, 0, size, 0));
  double* direct = static_cast<double*>(AllocBlock(list, 0, size, 0));
  if (!AllocListComplete(list)) {
    FreeAllocList(list);
    return 3;
  }
  // The direct solution, in the powers of x, where its factor stands clear
  // of its rounding.
  BuildNormalEquations(m, n, x, y, w, f.A, f.b);
  Moments(m, n, x, w, f.A, f.s);
  const bool solved = CholeskyDecompose(m + 1, f.A) == 0 &&
                      FactorCarried(m + 1, f.A, f.s, f.noise) &&
                      CholeskySolve(m + 1, f.A, f.b, direct) == 0;
  // The same fit in the centred variable tells whether that solution kept
  // its digits: far from 0 the powers of x make the normal equations nearly
  // singular, and the direct solution loses what the centred one keeps.
  int code = 2;
  double tolerance = 0;
  const double* answer = nullptr;
  if (FitCentred(m, n, x, y, w, f, tolerance)) {
    answer = solved && FitGap(m, n, x, direct, f.q) <= tolerance ? direct : f.q;
  }
  if (answer != nullptr) {
    for (int j = 0; j <= m; ++j) c[j] = answer[j];
    code = 0;
  }
  FreeAllocList(list);
  return code;
}
