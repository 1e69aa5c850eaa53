// SPDX-License-Identifier: GPL-3.0-or-later
// Expected results of the function programs, computed in the test: grid
// points and secant zeros in the order of operations the programs follow,
// and trapezoid sums in closed form.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// The k-th point of a value table: xa with dx added k times, as the table
// walk builds its grid.
inline double GridPoint(double xa, double dx, int k) {
  double x = xa;
  for (int i = 0; i < k; ++i) x = x + dx;
  return x;
}

// The zero of the secant through (x - dx, f(x - dx)) and (x, f(x)): -b/m with
// m = (y - yl)/dx and b = y - m*x.
template <typename F>
double SecantZeroOf(F f, double x, double dx) {
  const double y = f(x);
  const double yl = f(x - dx);
  const double m = (y - yl) / dx;
  const double b = y - m * x;
  return -b / m;
}

// The zero that the table pass lists for the step from x to x + dx (values
// of opposite sign): the secant through the step before, extrapolated, where
// it lands within the step; otherwise the chord of the step itself.
template <typename F>
double ZeroInStepOf(F f, double x, double dx) {
  const double extrapolated = SecantZeroOf(f, x, dx);
  const double xr = x + dx;
  if (extrapolated >= x && extrapolated <= xr) return extrapolated;
  const double y = f(x), yr = f(xr);
  return x + (xr - x) * (y / (y - yr));
}

// A value as "%g" prints it.
inline std::string G(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Whether a number printed with "%g" (six significant digits, so off by at
// most 5e-6 of the value) can show a value within `tolerance` of `exact`.
inline bool PrintedNear(const std::string& printed, double exact, double tolerance) {
  return std::fabs(std::stod(printed) - exact) <= 5e-6 * std::fabs(exact) + tolerance;
}

// Trapezoid sums with step h over xa .. xe (a whole number of steps), exact
// for these functions:
// exp(k x): (h/2) coth(k h/2) (exp(k xe) - exp(k xa));
inline double TrapezoidOfExp(double k, double xa, double xe, double h) {
  return h / 2 / std::tanh(k * h / 2) * (std::exp(k * xe) - std::exp(k * xa));
}
// sin(c x + b): (h/2) cot(c h/2) (cos(c xa + b) - cos(c xe + b));
inline double TrapezoidOfSin(double c, double b, double xa, double xe, double h) {
  return h / 2 / std::tan(c * h / 2) * (std::cos(c * xa + b) - std::cos(c * xe + b));
}
// p x^2 + q x + r: the integral plus h^2/12 (f'(xe) - f'(xa)).
inline double TrapezoidOfQuadratic(double p, double q, double r, double xa, double xe, double h) {
  const double integral =
      p * (xe * xe * xe - xa * xa * xa) / 3 + q * (xe * xe - xa * xa) / 2 + r * (xe - xa);
  return integral + h * h / 12 * (2 * p * (xe - xa));
}
