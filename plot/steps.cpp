// SPDX-License-Identifier: GPL-3.0-or-later
// What one step of a grid holds, from inside the step.
#include "plot/steps.h"

#include <algorithm>
#include <cmath>

#include "plot/points.h"

namespace {

// Halvings of a step: 60 take a step of any usual width down to a few units
// in the last place of its x, where a zero's values are rounding noise and a
// pole's have grown by about 2^50 over the step's own.
constexpr int kHalvings = 60;

// How much the values must grow towards the change of sign to count as a
// pole: near a zero they shrink, and values that are only noise (a function
// touching the axis) stay about the size they had at the step's ends.
constexpr double kPoleGrowth = 1024;

}  // namespace

double ZeroInStep(double x, double y, double yl, double dx, double xr, double yr) {
  if (yr == 0) return xr;
  if (y == 0) return x;
  const double r = SecantZero(x, y, yl, dx);
  if (r >= x && r <= xr) return r;
  // y and yr have strict opposite signs here, so y / (y - yr) lies in 0 .. 1.
  return std::clamp(x + (xr - x) * (y / (y - yr)), x, xr);
}

SignChange InspectStep(RealFn f, double xl, double yl, double xr, double yr) {
  const double outer = std::max(std::fabs(yl), std::fabs(yr));
  double a = xl, fa = yl, b = xr, fb = yr;
  bool pole = false;
  for (int i = 0; i < kHalvings; ++i) {
    const double m = a * 0.5 + b * 0.5;  // halves without overflowing for wide steps
    if (!(m > a && m < b)) break;
    const double fm = f(m);
    if (!std::isfinite(fm)) return {true, m};
    if (fm == 0) return {false, m};
    if ((fm > 0) == (fa > 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
    // Most steps tell after a dozen halvings: both values well below the
    // step's own (a zero: done), or both well above them (a pole, whose
    // place the remaining halvings find).
    const double low = std::min(std::fabs(fa), std::fabs(fb));
    const double high = std::max(std::fabs(fa), std::fabs(fb));
    if (low > kPoleGrowth * outer) pole = true;
    if (!pole && high * kPoleGrowth < outer) return {false, a * 0.5 + b * 0.5};
  }
  if (!pole) pole = std::min(std::fabs(fa), std::fabs(fb)) > kPoleGrowth * outer;
  return {pole, a * 0.5 + b * 0.5};
}

bool StepPoles::Pole(double xl, double yl, double xr, double yr) {
  if (!SignsDiffer(yl, yr)) return false;
  const Entry* hit = nullptr;
  for (const Entry& e : entries_) {
    if (e.known && e.xr == xr) hit = &e;
  }
  SignChange change;
  if (hit != nullptr) {
    change = hit->change;
  } else {
    change = InspectStep(f_, xl, yl, xr, yr);
    entries_[next_] = Entry{true, xr, change};
    next_ = (next_ + 1) % kEntries;
  }
  if (change.pole) lastPoleAt_ = change.at;
  return change.pole;
}
