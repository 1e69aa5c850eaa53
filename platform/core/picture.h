// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a graphic area: 0xRRGGBB pixels with clipped lines and
// bitmap-font text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/large_buffer.h"

namespace kit {

class BitmapFont;

// Width and height of a picture are clamped to 1 ... kMaxPictureSide.
constexpr int kMaxPictureSide = 8192;

// A picture filled with one colour stores no pixels until it is drawn into:
// a fresh graphic area costs nothing until a program draws, and a blank
// screen no memory.
class Picture {
 public:
  Picture(int width, int height, std::uint32_t background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel's colour; 0 outside the picture.
  std::uint32_t Pixel(int x, int y) const;
  // All pixels, row by row from the top.
  const LargeBuffer<std::uint32_t>& Pixels() const {
    Store();
    return pixels_;
  }
  void Fill(std::uint32_t colour);
  // Sets one pixel; points outside the picture are ignored.
  void SetPixel(int x, int y, std::uint32_t colour);

  // A one-pixel line with both end points included, for any 32-bit end
  // points: only the part inside the picture is drawn, and the work is bounded
  // by the picture's size, not by the line's length.
  void DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour);

  // Text in Windows-1252 with the top-left corner of the first cell at (x, y);
  // "\n" starts a new line under the first. Only glyph pixels are set.
  void DrawText(int x, int y, std::uint32_t colour, const BitmapFont& font,
                std::string_view text);

 private:
  // DrawLine for end points further apart than neighbours.
  void DrawLongLine(int x1, int y1, int x2, int y2, std::uint32_t colour);
  // Gives the picture its pixels, all of the fill colour, when it has none.
  void Store() const {
    if (pixels_.empty()) Materialize();
  }
  void Materialize() const;

  int width_;
  int height_;
  std::uint32_t fill_;  // the colour of every pixel while pixels_ is empty
  mutable LargeBuffer<std::uint32_t> pixels_;
};

}  // namespace kit
