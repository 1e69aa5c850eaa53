// SPDX-License-Identifier: GPL-3.0-or-later
// The polynomial sums of the evaluators, over ws.polyCoef.
//
// The sums are defined with every power recomputed by Power. A running power
// gives the same bits: Power(i + 1, x) is Power(i, x) * x, the identical
// product chain, so each power is carried over instead of rebuilt.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "numerics/evaluators.h"
#include "workspace/workspace.h"

namespace {
// Coefficients beyond the array do not exist; a count above it reads no further.
int CoefCount(int n) { return std::min(n, kPolySize); }
}  // namespace

double PolyValue(int n, double x) {
  const int count = CoefCount(n);
  double s = 0.0;
  double power = 1.0;  // Power(i, x)
  for (int i = 0; i < count; ++i) {
    s = s + power * ws.polyCoef[i];
    power = power * x;
  }
  return s;
}

double PolyDeriv1(int n, double x) {
  const int count = CoefCount(n);
  double s = 0.0;
  double power = 1.0;  // Power(i - 1, x)
  for (int i = 1; i < count; ++i) {
    s = power * (i * ws.polyCoef[i]) + s;
    power = power * x;
  }
  return s;
}

double PolyDeriv2(int n, double x) {
  const int count = CoefCount(n);
  double s = 0.0;
  double power = 1.0;  // Power(i - 2, x)
  for (int i = 2; i < count; ++i) {
    s = power * ((i * ws.polyCoef[i]) * (i - 1)) + s;
    power = power * x;
  }
  return s;
}

double PolyDeriv1Size(int n, double x) {
  const int count = CoefCount(n);
  double s = 0.0;
  double power = 1.0;  // |Power(i - 1, x)|
  for (int i = 1; i < count; ++i) {
    s = power * std::fabs(i * ws.polyCoef[i]) + s;
    power = power * std::fabs(x);
  }
  return s;
}

double PolyDeriv2Size(int n, double x) {
  const int count = CoefCount(n);
  double s = 0.0;
  double power = 1.0;  // |Power(i - 2, x)|
  for (int i = 2; i < count; ++i) {
    s = power * std::fabs((i * ws.polyCoef[i]) * (i - 1)) + s;
    power = power * std::fabs(x);
  }
  return s;
}

namespace {

// Four doubles operated on together: each element goes through exactly the
// scalar operation, so it gets the scalar bits. Machines with AVX take them
// in one register, others in two.
using Quad = double __attribute__((vector_size(32)));
// The helpers below pass quads by value; they live in this file only and are
// inlined, so no call between differently compiled code ever passes one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

[[gnu::always_inline]] inline Quad Load(const double* p) {
  Quad v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store(double* p, Quad v) { std::memcpy(p, &v, sizeof v); }
[[gnu::always_inline]] inline Quad All(double c) { return Quad{c, c, c, c}; }

// Sixteen values of x at a time, in four quads: the running sums of
// different x do not depend on each other, so their additions overlap
// instead of each waiting for the one before.
constexpr int kLanes = 16;

// One of the polynomial sums over the terms first .. n-1 for many x: coef(i)
// is the term's factor of Power(i - first, x), add(s, t) the next partial sum
// in that sum's operand order. Values left over (fewer than kLanes) go
// through one(n, x). Inlined into each machine's version of its caller.
template <typename Coef, typename Add>
[[gnu::always_inline]] inline void Sums(int n, int first, Coef coef, Add add,
                                        double (*one)(int, double), const double* xs,
                                        double* ys, int count) {
  const int terms = CoefCount(n);
  int k = 0;
  for (; k + kLanes <= count; k += kLanes) {
    const Quad x0 = Load(xs + k), x1 = Load(xs + k + 4);
    const Quad x2 = Load(xs + k + 8), x3 = Load(xs + k + 12);
    Quad s0 = All(0.0), s1 = s0, s2 = s0, s3 = s0;
    Quad p0 = All(1.0), p1 = p0, p2 = p0, p3 = p0;  // Power(i - first, x)
    for (int i = first; i < terms; ++i) {
      const Quad c = All(coef(i));
      s0 = add(s0, p0 * c);
      s1 = add(s1, p1 * c);
      s2 = add(s2, p2 * c);
      s3 = add(s3, p3 * c);
      p0 = p0 * x0;
      p1 = p1 * x1;
      p2 = p2 * x2;
      p3 = p3 * x3;
    }
    Store(ys + k, s0);
    Store(ys + k + 4, s1);
    Store(ys + k + 8, s2);
    Store(ys + k + 12, s3);
  }
  for (; k < count; ++k) ys[k] = one(n, xs[k]);
}

}  // namespace

// On x86-64 each sum is compiled twice, for AVX and for the base machine; the
// loader picks the one the processor runs. Neither contracts nor reorders an
// operation, so both give the same bits.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TAMBRIX_MACHINE_VERSIONS [[gnu::target_clones("avx", "default")]]
#else
#define TAMBRIX_MACHINE_VERSIONS
#endif

TAMBRIX_MACHINE_VERSIONS void PolyValues(int n, const double* xs, double* ys, int count) {
  Sums(
      n, 0, [](int i) { return ws.polyCoef[i]; }, [](Quad s, Quad t) { return s + t; }, PolyValue,
      xs, ys, count);
}

TAMBRIX_MACHINE_VERSIONS void PolyDeriv1Values(int n, const double* xs, double* ys, int count) {
  Sums(
      n, 1, [](int i) { return i * ws.polyCoef[i]; }, [](Quad s, Quad t) { return t + s; },
      PolyDeriv1, xs, ys, count);
}

TAMBRIX_MACHINE_VERSIONS void PolyDeriv2Values(int n, const double* xs, double* ys, int count) {
  Sums(
      n, 2, [](int i) { return (i * ws.polyCoef[i]) * (i - 1); },
      [](Quad s, Quad t) { return t + s; }, PolyDeriv2, xs, ys, count);
}
