// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: pixels, clipped lines and bitmap-font text.
#include "platform/core/picture.h"

#include <algorithm>
#include <utility>

#include "platform/core/font.h"

namespace kit {

namespace {

// Wide enough for the products of any two 33-bit differences.
__extension__ typedef __int128 Int128;

int ClampSide(int side) { return std::clamp(side, 1, kMaxPictureSide); }

// Floor of a / b for b > 0.
template <typename Int>
Int FloorDiv(Int a, Int b) {
  Int q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

}  // namespace

Picture::Picture(int width, int height, std::uint32_t background)
    : width_(ClampSide(width)), height_(ClampSide(height)), fill_(background) {}

std::uint32_t Picture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (pixels_.empty()) return fill_;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Picture::Materialize() const {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  pixels_.assign(count, fill_);
}

void Picture::Fill(std::uint32_t colour) {
  // The storage is kept for the next drawing.
  fill_ = colour;
  pixels_.clear();
}

void Picture::SetPixel(int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Store();
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = colour;
}

// The line is stepped along its major axis (the one with the larger extent,
// x on ties) from the end point with the smaller major coordinate, so the
// result does not depend on the order of the end points. At major coordinate
// m the minor coordinate is n1 + floor((2 (m - m1) dn + D) / (2 D)), i.e. the
// exact value rounded half up, with D = m2 - m1 > 0. Only the major range
// inside the picture is visited, so the work is bounded by the picture's size;
// 128-bit products keep the arithmetic exact for any 32-bit end points.
void Picture::DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour) {
  const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
    // A line to a neighbouring pixel, as in traced curves, sets its two end
    // points (one when they coincide): the formula of the long line gives
    // n1 at m1 and n2 at m2.
    const bool first = x1 >= 0 && y1 >= 0 && x1 < width_ && y1 < height_;
    const bool second = x2 >= 0 && y2 >= 0 && x2 < width_ && y2 < height_;
    if (!first && !second) return;
    Store();
    const std::size_t width = static_cast<std::size_t>(width_);
    if (first) pixels_[static_cast<std::size_t>(y1) * width + static_cast<std::size_t>(x1)] = colour;
    if (second) pixels_[static_cast<std::size_t>(y2) * width + static_cast<std::size_t>(x2)] = colour;
    return;
  }
  DrawLongLine(x1, y1, x2, y2, colour);
}

void Picture::DrawLongLine(int x1, int y1, int x2, int y2, std::uint32_t colour) {
  std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
  std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);

  std::int64_t m1 = xMajor ? x1 : y1;
  std::int64_t n1 = xMajor ? y1 : x1;
  std::int64_t m2 = xMajor ? x2 : y2;
  std::int64_t n2 = xMajor ? y2 : x2;
  if (m1 > m2) {
    std::swap(m1, m2);
    std::swap(n1, n2);
  }
  const std::int64_t majorSize = xMajor ? width_ : height_;
  const std::int64_t minorSize = xMajor ? height_ : width_;

  const std::int64_t d = m2 - m1;  // at least 2: nearer end points are neighbours
  const std::int64_t from = std::max<std::int64_t>(m1, 0);
  const std::int64_t to = std::min<std::int64_t>(m2, majorSize - 1);
  if (from > to) return;
  Store();
  std::uint32_t* const pixels = pixels_.data();
  const std::size_t width = static_cast<std::size_t>(width_);
  auto plot = [&](std::int64_t m, std::int64_t n) {
    if (n < 0 || n >= minorSize) return;
    const std::size_t x = static_cast<std::size_t>(xMajor ? m : n);
    const std::size_t y = static_cast<std::size_t>(xMajor ? n : m);
    pixels[y * width + x] = colour;
  };
  const std::int64_t dn64 = n2 - n1;
  if (d < (std::int64_t{1} << 30) && dn64 < (std::int64_t{1} << 30) &&
      dn64 > -(std::int64_t{1} << 30)) {
    // The same formula in 64 bits (the products stay below 2^62), its
    // fraction carried as quotient and remainder from one major step to the
    // next: a step adds 2 dn, |dn| <= D, to the numerator, which moves the
    // quotient by at most one. Curves consist of such short lines.
    const std::int64_t twoD = 2 * d;
    const std::int64_t step = 2 * dn64;
    const std::int64_t num = 2 * (from - m1) * dn64 + d;
    std::int64_t q = FloorDiv(num, twoD);
    std::int64_t r = num - q * twoD;  // 0 <= r < 2 D
    for (std::int64_t m = from; m <= to; ++m) {
      plot(m, n1 + q);
      r += step;
      if (r >= twoD) {
        r -= twoD;
        ++q;
      } else if (r < 0) {
        r += twoD;
        --q;
      }
    }
    return;
  }
  const Int128 dn = dn64;
  for (std::int64_t m = from; m <= to; ++m) {
    const Int128 num = 2 * static_cast<Int128>(m - m1) * dn + d;
    plot(m, static_cast<std::int64_t>(n1 + FloorDiv(num, 2 * static_cast<Int128>(d))));
  }
}

void Picture::DrawText(int x, int y, std::uint32_t colour, const BitmapFont& font,
                       std::string_view text) {
  const std::int64_t cw = font.CellWidth();
  const std::int64_t ch = font.CellHeight();
  if (cw <= 0 || ch <= 0) return;
  std::int64_t line = 0;
  std::int64_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++line;
      column = 0;
      continue;
    }
    const std::int64_t left = x + column * cw;
    const std::int64_t top = y + line * ch;
    ++column;
    // Cells wholly outside the picture draw nothing.
    if (left >= width_ || top >= height_ || left + cw <= 0 || top + ch <= 0)
      continue;
    const std::uint8_t* glyph = font.Glyph(static_cast<std::uint8_t>(c));
    if (glyph == nullptr) continue;
    Store();
    const std::int64_t r0 = std::max<std::int64_t>(0, -top);
    const std::int64_t r1 = std::min<std::int64_t>(ch, height_ - top);
    const std::int64_t c0 = std::max<std::int64_t>(0, -left);
    const std::int64_t c1 = std::min<std::int64_t>(cw, width_ - left);
    for (std::int64_t r = r0; r < r1; ++r) {
      const std::uint8_t* row = glyph + r * cw;
      std::uint32_t* out =
          pixels_.data() + (top + r) * static_cast<std::int64_t>(width_) + left;
      for (std::int64_t k = c0; k < c1; ++k)
        if (row[k] != 0) out[k] = colour;
    }
  }
}

}  // namespace kit
