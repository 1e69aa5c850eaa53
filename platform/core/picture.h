// The picture of a graphic area: 0xRRGGBB pixels with clipped lines and
// bitmap-font text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

class BitmapFont;

// Width and height of a picture are clamped to 1 ... kMaxPictureSide.
constexpr int kMaxPictureSide = 8192;

class Picture {
 public:
  Picture(int width, int height, std::uint32_t background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel's colour; 0 outside the picture.
  std::uint32_t Pixel(int x, int y) const;
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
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
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace kit
