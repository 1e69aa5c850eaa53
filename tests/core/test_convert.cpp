// SPDX-License-Identifier: GPL-3.0-or-later
// The one real-to-integer conversion: truncation toward zero without
// undefined behaviour.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/convert.h"

namespace {

// Truncation comes before the range check, so 2147483647.9 still fits while 2147483648.0 does not.
// TruncToInt alone can't tell a saturated INT_MAX from a real one, or NaN's 0 from a true zero;
// FitsInt makes that difference.
TEST(ConvertTest, TruncatesTowardZeroAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double value;
    int expected;
    bool fits;
  } cases[] = {
      {2.7, 2, true},
      {-2.7, -2, true},
      {-0.0, 0, true},
      {2147483647.9, INT_MAX, true},
      {-2147483648.9, INT_MIN, true},
      {2147483648.0, INT_MAX, false},
      {-2147483649.0, INT_MIN, false},
      {1e300, INT_MAX, false},
      {-inf, INT_MIN, false},
      {inf, INT_MAX, false},
      {std::nan(""), 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::TruncToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(kit::FitsInt(c.value), c.fits) << c.value;
  }
}

}  // namespace
