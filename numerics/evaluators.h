// SPDX-License-Identifier: GPL-3.0-or-later
// The function evaluators: integer power, polynomial with its first and second
// derivative (coefficients in ws.polyCoef), the sine model and the three growth
// models (parameters in ws.param1 to ws.param3).
#pragma once

// x^n as the product 1*x*x*... formed left to right; 1 for n <= 0.
double Power(int n, double x);

// Sum of polyCoef[i]*x^i for i = 0 .. n-1 (n is the number of coefficients).
double PolyValue(int n, double x);
// Sum of i*polyCoef[i]*x^(i-1) for i = 1 .. n-1.
double PolyDeriv1(int n, double x);
// Sum of i*(i-1)*polyCoef[i]*x^(i-2) for i = 2 .. n-1.
double PolyDeriv2(int n, double x);
// The sums of the magnitudes of those terms: the sizes that the rounding of
// PolyDeriv1 and PolyDeriv2 scales with (see ZeroWithinRounding).
double PolyDeriv1Size(int n, double x);
double PolyDeriv2Size(int n, double x);

// The same three sums for count values of x at once: ys[k] gets the bits of
// PolyValue(n, xs[k]) (PolyDeriv1, PolyDeriv2). Several x in flight hide the
// latency of the running sums; curves evaluate their samples this way.
void PolyValues(int n, const double* xs, double* ys, int count);
void PolyDeriv1Values(int n, const double* xs, double* ys, int count);
void PolyDeriv2Values(int n, const double* xs, double* ys, int count);

// a*sin(c*x + b) + d.
double SineModel(double x, double a, double b, double c, double d);
// param1*x + param2*exp(param3*x).
double LinExpModel(double x);
// param1 - param2*exp(-param3*t).
double SaturationModel(double t);
// param1*param2 / (param1 + (param2 - param1)*exp(-param2*param3*t)).
double LogisticModel(double t);

// Whether the growth model's value at x owes its being 0, infinite or
// undefined to an intermediate that overflowed (an exponential beyond the
// largest double, or its product with a parameter): such a value says
// nothing of where the function is 0 or turns.
bool LinExpOverflows(double x);
bool SaturationOverflows(double t);
bool LogisticOverflows(double t);
