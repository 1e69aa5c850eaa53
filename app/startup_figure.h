// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up figure: a shrinking Lissajous-like spiral with random
// frequencies, fading from blue to red.
#pragma once

// Draws the figure's random parameters with rand() and the figure into the
// current area, around (ws.originX, ws.originY) at the scale 20, through the
// pen rule of curve tracing; leaves ws.curX and ws's pen where its last point
// left them.
void DrawStartupFigure();
