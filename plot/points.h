// SPDX-License-Identifier: GPL-3.0-or-later
// The result lists of the function programs (zeros, maxima, minima,
// inflection points) with their counts for one run. Each list keeps its first
// kListSize points; further ones are only counted.
#pragma once

#include <cmath>

#include "workspace/workspace.h"

class PointList {
 public:
  // xs (and ys, when the list has y values) are workspace arrays of kListSize.
  PointList(double* xs, double* ys) : xs_(xs), ys_(ys) {}

  void Add(double x, double y = 0.0) {
    if (count_ >= kListSize) {
      ++dropped_;
      return;
    }
    xs_[count_] = x;
    if (ys_) ys_[count_] = y;
    ++count_;
  }
  int Count() const { return count_; }
  // Points found after the list was full.
  int Dropped() const { return dropped_; }
  double X(int k) const { return xs_[k]; }
  double Y(int k) const { return ys_ ? ys_[k] : 0.0; }

 private:
  double* xs_;
  double* ys_;
  int count_ = 0;
  int dropped_ = 0;
};

// The four lists of one run, all empty at its start.
struct FoundPoints {
  PointList zeros{ws.zeroX, nullptr};
  PointList maxima{ws.maxX, ws.maxY};
  PointList minima{ws.minX, ws.minY};
  PointList inflections{ws.inflX, ws.inflY};
};

// Whether a step of a pass holds a point, from its two values (of f, f' or
// f''): they must not share a strict sign, and must not both be exactly 0,
// where the function is flat and no single point stands out (a straight line
// has f'' = 0 all along, a constant f' = 0). The signs are compared, not
// their product: two tiny values of one sign (1e-190 and 1e-188) whose
// product underflows to 0 hold no point.
inline bool StepHoldsPoint(double left, double right) {
  const bool sameSign = (left > 0 && right > 0) || (left < 0 && right < 0);
  return !sameSign && !(left == 0 && right == 0);
}

// The steps of a walk over grid values g(x) that hold a zero of g: those
// that hold a point (StepHoldsPoint). A value that is exactly 0 at a grid
// point ends one step and begins the next; only the first of the two takes
// it, so that the zero is listed once.
class ZeroSteps {
 public:
  bool Take(double left, double right) {
    const bool holds = StepHoldsPoint(left, right) && !(left == 0 && reached_);
    reached_ = holds && right == 0;
    return holds;
  }
  // A step that was not examined: the next one starts afresh.
  void Skip() { reached_ = false; }

 private:
  bool reached_ = false;  // the last step took a zero at its right end
};

// Finds the grid points where a sequence of signs turns: the signs of the
// differences before and after each point (+1, -1, and 0 where a difference
// is only rounding noise). A turn lies where one strict sign is followed by
// the other. Noise between them (a flat top, values that stopped changing)
// hides the sign, not the turn: the turn is placed at the point where the
// first sign ended, once the other sign follows; noise that never ends (a
// flat tail) or is followed by the same sign again holds no turn.
class TurnFinder {
 public:
  // found(x, y, sign) for a turn at (x, y) after a run of `sign`.
  template <typename Found>
  void Step(int before, int after, double x, double y, Found&& found) {
    if (before != 0 && after != 0) {
      pending_ = false;
      if (before != after) found(x, y, before);
    } else if (before != 0) {
      pending_ = true;
      x_ = x;
      y_ = y;
      sign_ = before;
    } else if (after != 0) {
      if (pending_ && sign_ != after) found(x_, y_, sign_);
      pending_ = false;
    }
  }
  // The sequence is cut (a pole, values that are not finite): no turn spans it.
  void Break() { pending_ = false; }
  // Before the first point: `sign` is the last strict sign before the noise
  // that the first point begins with, found by looking back beyond the table
  // (0 when none was found); a turn across the noise is placed at (x, y).
  void Seed(int sign, double x, double y) {
    pending_ = sign != 0;
    x_ = x;
    y_ = y;
    sign_ = sign;
  }
  // Whether the sequence ended in noise after a strict sign.
  bool Pending() const { return pending_; }
  // After the last point: `sign` is the first strict sign after the noise,
  // found by looking beyond the table (0 when none was found).
  template <typename Found>
  void Finish(int sign, Found&& found) {
    if (pending_ && sign != 0 && sign != sign_) found(x_, y_, sign_);
    pending_ = false;
  }

 private:
  bool pending_ = false;  // a strict sign ended at (x_, y_) and noise followed
  double x_ = 0, y_ = 0;
  int sign_ = 0;
};

// The zero of the secant through (x - dx, yl) and (x, y): -b/m with
// m = (y - yl)/dx and b = y - m*x. A flat secant (m = 0) has no zero; the
// grid point x stands for it.
inline double SecantZero(double x, double y, double yl, double dx) {
  const double m = (y - yl) / dx;
  if (m == 0) return x;
  const double b = y - m * x;
  return -b / m;
}

// Prints the four lists to term, each with its heading, its entries and, when
// it overflowed, a line saying how many more points were found. The heading
// of the inflection points differs between the programs.
void PrintPointLists(const FoundPoints& p, const char* inflectionHeading);
