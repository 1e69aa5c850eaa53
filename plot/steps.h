// SPDX-License-Identifier: GPL-3.0-or-later
// What one step of a grid holds, from inside the step: where its zero is put,
// and whether a change of sign there is a zero or a pole.
#pragma once

#include "plot/real_fn.h"

// Whether two values have strict opposite signs. The signs are compared, not
// their product, which can underflow to 0 for two tiny values.
inline bool SignsDiffer(double left, double right) {
  return (left > 0 && right < 0) || (left < 0 && right > 0);
}

// The zero of the step from x to xr = x + dx, whose values y and yr do not
// share a strict sign. A value exactly 0 at a grid point is the zero there.
// Otherwise the secant through the step before, (x - dx, yl) and (x, y),
// extrapolated forward, where it lands within the step; where the grid is too
// coarse for that, the chord of the step itself, which always does.
double ZeroInStep(double x, double y, double yl, double dx, double xr, double yr);

// A pole or a zero: what a change of sign between the grid points xl and xr
// (values yl and yr, finite, of strict opposite signs) comes from. Halving
// the step towards the change of sign, the values pass through small ones
// at a zero and grow without bound at a pole (or become undefined there).
struct SignChange {
  bool pole = false;
  double at = 0;  // where the halving ended: the pole's x, or near the zero
};
SignChange InspectStep(RealFn f, double xl, double yl, double xr, double yr);

// Remembers the last few steps inspected, by their right end: the table pass
// asks about one step from three grid points in turn (as the step after x,
// the step before x + dx, and the step before that at x + 2 dx).
class StepPoles {
 public:
  explicit StepPoles(RealFn f) : f_(f) {}
  // Whether the step from xl to xr holds a pole; only a step whose values
  // change their strict sign can.
  bool Pole(double xl, double yl, double xr, double yr);
  // Where the last pole found lies.
  double LastPoleAt() const { return lastPoleAt_; }

 private:
  struct Entry {
    bool known = false;
    double xr = 0;
    SignChange change;
  };
  static constexpr int kEntries = 4;
  RealFn f_;
  Entry entries_[kEntries];
  int next_ = 0;
  double lastPoleAt_ = 0;
};
