// SPDX-License-Identifier: GPL-3.0-or-later
// The one real-to-integer conversion of the system: truncation toward zero
// that never invokes undefined behaviour. Inline: curves convert two
// coordinates per sample.
#pragma once

#include <climits>
#include <cmath>

namespace kit {

// True when the truncation of value fits a 32-bit integer (NaN does not).
inline bool FitsInt(double value) {
  // Truncation keeps the value when -2^31 - 1 < value < 2^31; comparisons with
  // NaN are false, so NaN does not fit.
  return value > -2147483649.0 && value < 2147483648.0;
}

// Truncates toward zero; values beyond the 32-bit range saturate, NaN gives 0.
inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace kit
