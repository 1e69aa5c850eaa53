// The result lists of the function programs (zeros, maxima, minima,
// inflection points) with their counts for one run. Each list keeps its first
// kListSize points; further ones are only counted.
#pragma once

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

// Whether a step of a pass holds a point, the step's test being the product
// of its two values (of f, f' or f'', or two differences of f): they must not
// share a strict sign, and must not both be exactly 0, where the function is
// flat and no single point stands out (a straight line has f'' = 0 all along,
// a constant f' = 0). The product itself is tested, so a product that
// underflows to 0 counts as a change of sign.
inline bool StepHoldsPoint(double left, double right) {
  return !(left * right > 0) && !(left == 0 && right == 0);
}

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
