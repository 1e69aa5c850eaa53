// Saturating truncation of reals to 32-bit integers.
#include "platform/core/convert.h"

#include <climits>
#include <cmath>

namespace kit {

bool FitsInt(double value) {
  // Truncation keeps the value when -2^31 - 1 < value < 2^31; comparisons with
  // NaN are false, so NaN does not fit.
  return value > -2147483649.0 && value < 2147483648.0;
}

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace kit
