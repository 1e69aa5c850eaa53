// The start-up figure: a shrinking Lissajous-like spiral with random
// frequencies, fading from blue to red.
#pragma once

// Draws the figure's random parameters with rand() and the figure into the
// current area, through the pen rule of curve tracing, around (ws.originX,
// ws.originY) at the scale 20; leaves ws.curX and ws's pen as the plain loop
// over its points leaves them.
void DrawStartupFigure();

// The coordinates handed to the pen for the figure's point at x, for the
// frequencies a (across) and b (down): ws.originX - sin(a x) (10 - x) 20 and
// ws.originY - cos(b x) (10 - x) 20, or a value with the same integer part.
double FigureX(double a, double x);
double FigureY(double b, double x);
