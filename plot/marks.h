// SPDX-License-Identifier: GPL-3.0-or-later
// Cross marks at a pixel: a horizontal and a vertical arm of the given length
// on each side.
#pragma once

#include "platform/kit.h"

// Draws (x - arm, y)-(x + arm, y) and (x, y - arm)-(x, y + arm). A centre near
// the ends of the int range (a point far outside the area) is moved inwards
// first, so that the arms never overflow.
void DrawMark(int x, int y, int arm, Color colour);
