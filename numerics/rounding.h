// SPDX-License-Identifier: GPL-3.0-or-later
// Zero tests and noise bounds that know the rounding of what they test.
//
// A decimal answer such as 0.1 or 2.6 is not exact in binary: each is off by
// up to half an ulp, and every operation on it rounds again. A value that is
// exactly zero for the decimals typed therefore comes out as a residue of
// that rounding, some units of DBL_EPSILON times the size of the terms that
// formed it, and a test against 0.0 takes the residue for a true value. These
// tests take it for what it is. For integer answers of moderate size every
// term is exact, so a value is exactly 0 or far above the bound: integer
// answers keep their exact results.
#pragma once

// Whether `value` is zero within the rounding of the terms that formed it.
// `size` is the sum of the absolute values of those terms, each product taken
// over the absolute values of its factors and each difference over the sum
// of the absolute values of its operands (|a - b|*|c| counts as
// (|a| + |b|)*|c|), so that the rounding of the inputs is covered as well.
// The longest formula asking (a dot product of a cross product with a
// difference) rounds seven times in a row; 16 units of DBL_EPSILON cover it.
// With integer inputs up to about 10^6 the terms stay below 2^48 and a
// non-zero value (at least 1) is never taken for zero. A size beyond the
// largest double bounds nothing: then only an exact 0 is zero.
bool ZeroWithinRounding(double value, double size);

// Whether a difference d of values of a function at neighbouring grid points
// (a first difference, or a second one) lies within the noise of computing
// them: each value is off by about an ulp of its size from evaluating the
// function, and by the slope times half an ulp of its argument, which the
// repeated addition of the grid rounds. `value` is the largest magnitude of
// the values that formed d, `argument` that of their arguments, `slope` an
// estimate of |f'| there. For a straight line the worst case stays below 8
// units of ulp(value) + slope * ulp(argument); a unit of the arguments is
// counted as well because near a zero of the line the noise of a*x and b far
// exceeds an ulp of the small values. A difference that is exactly 0 is noise.
bool DifferenceIsNoise(double d, double value, double argument, double slope);
