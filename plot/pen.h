// The pen rule of curve tracing: strokes break where a curve leaves the
// graphic area at the top or bottom.
#pragma once

#include "platform/kit.h"

// Moves the pen to the pixel (x, y), given as reals before truncation, and
// draws according to ws.penState: a point above or below the area (or one
// whose pixel lies outside the 32-bit range) lifts the pen; a lifted pen
// starts a stroke with MoveTo; a drawing pen continues with LineTo.
void PenStep(double x, double y, Color colour);
