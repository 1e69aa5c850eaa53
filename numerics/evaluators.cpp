// SPDX-License-Identifier: GPL-3.0-or-later
// The function evaluators other than the polynomial sums: the integer power
// and the model functions, each in one fixed order of operations so that
// every program gets the same bits for the same x.
#include "numerics/evaluators.h"

#include <cmath>

#include "numerics/elementary.h"
#include "workspace/workspace.h"

double Power(int n, double x) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r = r * x;
  return r;
}

double SineModel(double x, double a, double b, double c, double d) {
  return num::Sin(c * x + b) * a + d;
}

double LinExpModel(double x) {
  return num::Exp(ws.param3 * x) * ws.param2 + ws.param1 * x;
}

double SaturationModel(double t) {
  return ws.param1 - num::Exp(-ws.param3 * t) * ws.param2;
}

double LogisticModel(double t) {
  // -param2*param3*t: the negation binds to param2, then the products go left
  // to right.
  const double e = num::Exp(-ws.param2 * ws.param3 * t);
  return (ws.param1 * ws.param2) / (ws.param1 + e * (ws.param2 - ws.param1));
}

bool LinExpOverflows(double x) {
  const double e = num::Exp(ws.param3 * x);
  return !std::isfinite(e) || !std::isfinite(e * ws.param2) || !std::isfinite(ws.param1 * x);
}

bool SaturationOverflows(double t) {
  const double e = num::Exp(-ws.param3 * t);
  return !std::isfinite(e) || !std::isfinite(e * ws.param2);
}

bool LogisticOverflows(double t) {
  const double e = num::Exp(-ws.param2 * ws.param3 * t);
  return !std::isfinite(e) || !std::isfinite(e * (ws.param2 - ws.param1)) ||
         !std::isfinite(ws.param1 * ws.param2);
}
