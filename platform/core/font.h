// Fixed-cell bitmap fonts ("6x13", "9x15", "12x24"), loaded once with FreeType
// from the font files embedded in the binary.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

struct EmbeddedFont {
  const char* name;
  const unsigned char* data;  // the gzip-compressed PCF file
  unsigned size;
};
extern const EmbeddedFont kEmbeddedFonts[];
extern const int kEmbeddedFontCount;

class BitmapFont {
 public:
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  // The cell of a Windows-1252 character: CellWidth() * CellHeight() bytes,
  // row by row from the top, 1 where the glyph sets a pixel. nullptr when the
  // font has no glyph for it.
  const std::uint8_t* Glyph(std::uint8_t ch) const;

  // Builds a font from a PCF file in memory (gzip-compressed or not). Returns
  // false when FreeType cannot read it as a single-strike bitmap font.
  bool Load(const unsigned char* data, unsigned size);

 private:
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  std::vector<std::uint8_t> cells_;  // 256 cells
  bool present_[256] = {};
};

// The named font, loaded on first use and kept for the whole run; nullptr for
// an unknown name or a font that could not be loaded.
const BitmapFont* FindFont(std::string_view name);

}  // namespace kit
