// SPDX-License-Identifier: GPL-3.0-or-later
// Tracing the screen's drawing by keys, for the keyboard's cross-hair: the
// traced point steps along a curve's value table, jumps between the points
// the run's report lists, and goes from one curve of the drawing to the
// next; where it lies in the picture, and what readers hear of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/keys.h"

namespace kit {

struct PlottedCurve;
struct SystemDescription;

constexpr int kTraceFastSteps = 10;  // points of the table a step takes with Shift

// True when the screen's picture holds a curve with at least one point: the
// drawing area's keys then trace it.
bool ScreenHoldsCurve();

class CurveTrace {
 public:
  struct Pixel {
    int x, y;
  };
  // What Follow found on the screen.
  enum class Drawing { kNone, kSame, kNew };
  // Takes up the screen's content: kNone when it holds no curve, kNew when
  // its drawing is another than at the last call. The drawing traced is the
  // latest run that drew a curve, with the points its report listed, which
  // lie on (or, for data points, beside) its first curve. A new drawing is
  // taken up at its first curve, at the point whose column lies nearest
  // `column`.
  Drawing Follow(int column);
  // Back to the drawing's first curve, at the point nearest `column`.
  void Restart(int column);
  // Left and Right step along the curve's table (with Shift ten points),
  // Home and End go to its first and last point, PageUp and PageDown to the
  // previous and the next listed point (left and right of the traced
  // point), Up and Down to the previous and the next curve of the drawing,
  // at the same x (a drawing of one curve stays). Other keys leave it. Call
  // after Follow.
  void Key(Key key, int modifiers);
  // The traced point's pixel in a picture of `width` by `height`, where the
  // system draws it, clamped to the picture.
  Pixel At(int width, int height) const;
  // The traced point as readers hear it, after what the keys since the last
  // call changed (a curve taken up, no further listed point): its
  // coordinates, what the report lists it as, where it lies off a picture
  // of `width` by `height`, and the ends of the table.
  std::string Said(const SystemDescription& system, int width, int height);

 private:
  const PlottedCurve& Curve() const;
  // The traced point's pixel where the system draws it, in or off the picture.
  Pixel Unclamped() const;
  // The traced point's x and y.
  double X() const;
  double Y() const;
  void Jump(int direction);
  void Switch(int direction);

  // The drawing taken up: its run, and the content's size then.
  std::size_t run_ = 0, curves_ = 0, points_ = 0;
  bool held_ = false;          // a drawing is taken up
  std::size_t curve_ = 0;      // the curve traced: its index in the content
  std::size_t at_ = 0;         // its table's point traced
  std::optional<std::size_t> stop_;  // or the listed point, in the order of x
  unsigned news_ = 0;          // what Said tells before the point (News bits)
};

}  // namespace kit
