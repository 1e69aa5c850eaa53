// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate frames drawn over the curves: the plane frame with its ticks
// and labels, and the oblique frame with a third axis at 45 degrees.
#pragma once

// sx, sy: pixels per unit (integer parts of scaleX, scaleY); (x0, y0): pixel
// of the origin, the centre of the area. Both leave the font of their last
// labels selected.
void DrawPlaneFrame(int sx, int sy, int x0, int y0);
void DrawObliqueFrame(int sx, int sy, int x0, int y0);
