// SPDX-License-Identifier: GPL-3.0-or-later
// The polynomial sums exactly as they are defined: every power rebuilt by
// Power, term by term, one x at a time. The benchmark of program 1 links
// this in place of numerics/polynomial_sums.cpp to time the evaluation that
// one replaces.
#include <cmath>

#include "numerics/evaluators.h"
#include "workspace/workspace.h"

namespace {
int CoefCount(int n) { return n < kPolySize ? n : kPolySize; }
}  // namespace

double PolyValue(int n, double x) {
  double s = 0.0;
  for (int i = 0; i < CoefCount(n); ++i) s = s + Power(i, x) * ws.polyCoef[i];
  return s;
}

double PolyDeriv1(int n, double x) {
  double s = 0.0;
  for (int i = 1; i < CoefCount(n); ++i) s = Power(i - 1, x) * (i * ws.polyCoef[i]) + s;
  return s;
}

double PolyDeriv2(int n, double x) {
  double s = 0.0;
  for (int i = 2; i < CoefCount(n); ++i) {
    s = Power(i - 2, x) * ((i * ws.polyCoef[i]) * (i - 1)) + s;
  }
  return s;
}

double PolyDeriv1Size(int n, double x) {
  double s = 0.0;
  for (int i = 1; i < CoefCount(n); ++i) {
    s = Power(i - 1, std::fabs(x)) * std::fabs(i * ws.polyCoef[i]) + s;
  }
  return s;
}

double PolyDeriv2Size(int n, double x) {
  double s = 0.0;
  for (int i = 2; i < CoefCount(n); ++i) {
    s = Power(i - 2, std::fabs(x)) * std::fabs((i * ws.polyCoef[i]) * (i - 1)) + s;
  }
  return s;
}

void PolyValues(int n, const double* xs, double* ys, int count) {
  for (int k = 0; k < count; ++k) ys[k] = PolyValue(n, xs[k]);
}

void PolyDeriv1Values(int n, const double* xs, double* ys, int count) {
  for (int k = 0; k < count; ++k) ys[k] = PolyDeriv1(n, xs[k]);
}

void PolyDeriv2Values(int n, const double* xs, double* ys, int count) {
  for (int k = 0; k < count; ++k) ys[k] = PolyDeriv2(n, xs[k]);
}
