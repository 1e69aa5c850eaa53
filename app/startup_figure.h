// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up figure: a shrinking Lissajous-like spiral with random
// frequencies, fading from blue to red.
#pragma once

// Draws the figure's random parameters with rand() and starts drawing the
// figure, around the origin (originX, originY) at the scale 20 through the
// pen rule of curve tracing, on a second thread into a layer of its own (in
// line where there are no threads), while the panel and the menu are built.
void StartStartupFigure(int originX, int originY);

// Lays the figure over the current area once it stands, and leaves ws.curX,
// ws's pen and the area's pen as the plain loop over its points, drawing
// there, leaves them.
void FinishStartupFigure();

// The coordinates handed to the pen for the figure's point at x, for the
// frequencies a (across) and b (down): originX - sin(a x) (10 - x) 20 and
// originY - cos(b x) (10 - x) 20, or a value with the same integer part.
double FigureX(int originX, double a, double x);
double FigureY(int originY, double b, double x);
