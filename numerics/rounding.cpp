// SPDX-License-Identifier: GPL-3.0-or-later
// Zero tests and noise bounds that know the rounding of what they test.
#include "numerics/rounding.h"

#include <cfloat>
#include <cmath>

namespace {

// The distance from m >= 0 to the next larger double.
double Ulp(double m) { return std::nextafter(m, HUGE_VAL) - m; }

}  // namespace

bool ZeroWithinRounding(double value, double size) {
  // Terms beyond the largest double bound nothing: only an exact 0 is zero.
  if (!std::isfinite(size)) return value == 0;
  return std::fabs(value) <= 16 * DBL_EPSILON * size;
}

bool DifferenceIsNoise(double d, double value, double argument, double slope) {
  return std::fabs(d) <= 8 * (Ulp(value) + slope * Ulp(argument));
}
