// SPDX-License-Identifier: GPL-3.0-or-later
// The weighted least-squares polynomial fit through its normal equations, and
// the Cholesky routines that solve them (matrices as arrays of row pointers).
#pragma once

// Fits c[0] + c[1]x + ... + c[m]x^m to the points (x[k], y[k]) with weights
// w[k], k = 0 .. n. Returns 0 (c written), 1 (m < 0 or n < m), 2 (the normal
// matrix is refused by choly) or 3 (an allocation failed). c is written only
// when the result is 0.
int FitPolynomial(int m, int n, const double* x, const double* y, const double* w, double* c);

// The Cholesky driver for the n-by-n matrix A: mode 0 decomposes and solves
// A x = b, mode 1 only decomposes, mode 2 only solves with the factor of mode
// 1. Returns 1 for a missing A or n < 1, 3 for any other mode, else the code
// of the routine that ran (mode 0: the decomposition's if not 0).
int choly(int mode, int n, double** A, const double* b, double* x);

// Replaces the lower triangle of A (with the diagonal) by L with A = L L^T;
// the strict upper triangle is neither read nor written. Returns 0, 1 (n < 1,
// A or a row missing) or 2 (a pivot below MachineEpsilon, or not finite).
int CholeskyDecompose(int n, double** A);

// Solves L L^T x = b with L in the lower triangle of A. Returns 0, or 1 (n < 1,
// A, b, x or a row missing, or a zero on the diagonal of L).
int CholeskySolve(int n, double** A, const double* b, double* x);

// The singularity threshold 2^-104, fixed on first use.
double MachineEpsilon();
