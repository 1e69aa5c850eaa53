// SPDX-License-Identifier: GPL-3.0-or-later
// Cross marks for data points and intersection points.
#include "plot/marks.h"

#include <algorithm>
#include <climits>

void DrawMark(int x, int y, int arm, Color colour) {
  arm = std::clamp(arm, 0, 1 << 20);
  x = std::clamp(x, INT_MIN + arm, INT_MAX - arm);
  y = std::clamp(y, INT_MIN + arm, INT_MAX - arm);
  DrawLine(x - arm, y, x + arm, y, colour);
  DrawLine(x, y - arm, x, y + arm, colour);
}
