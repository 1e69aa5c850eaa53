// The evaluators keep one order of operations so that every program gets the
// same bits for the same x.
//
// The polynomial sums are defined with every power recomputed by Power. A
// running power gives the same bits: Power(i + 1, x) is Power(i, x) * x, the
// identical product chain, so each power is carried over instead of rebuilt.
#include "numerics/evaluators.h"

#include <algorithm>
#include <cmath>

#include "workspace/workspace.h"

namespace {
// Coefficients beyond the array do not exist; a count above it reads no further.
int CoefCount(int n) { return std::min(n, kPolySize); }
}  // namespace

double Power(int n, double x) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r = r * x;
  return r;
}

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

double SineModel(double x, double a, double b, double c, double d) {
  return std::sin(c * x + b) * a + d;
}

double LinExpModel(double x) {
  return std::exp(ws.param3 * x) * ws.param2 + ws.param1 * x;
}

double SaturationModel(double t) {
  return ws.param1 - std::exp(-ws.param3 * t) * ws.param2;
}

double LogisticModel(double t) {
  // -param2*param3*t: the negation binds to param2, then the products go left
  // to right.
  const double e = std::exp(-ws.param2 * ws.param3 * t);
  return (ws.param1 * ws.param2) / (ws.param1 + e * (ws.param2 - ws.param1));
}
