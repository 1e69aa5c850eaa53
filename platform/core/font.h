// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-cell bitmap fonts ("6x13", "9x15", "12x24"). Their glyphs are rendered
// at build time into tables compiled into the binary, so nothing is loaded
// or rendered when the program starts.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// One rendered font: 256 cells, one per Windows-1252 character, each
// cellWidth * cellHeight bytes row by row from the top (1 where the glyph
// sets a pixel), and for each character whether the font has a glyph.
struct FontTable {
  const char* name;
  int cellWidth;
  int cellHeight;
  const std::uint8_t* cells;
  const std::uint8_t* present;
};
extern const FontTable kFontTables[];
extern const int kFontTableCount;

class BitmapFont {
 public:
  explicit constexpr BitmapFont(const FontTable& table) : table_(&table) {}
  int CellWidth() const { return table_->cellWidth; }
  int CellHeight() const { return table_->cellHeight; }
  // The cell of a Windows-1252 character; nullptr when the font has no glyph
  // for it.
  const std::uint8_t* Glyph(std::uint8_t ch) const;

 private:
  const FontTable* table_;
};

// The named font; nullptr for an unknown name.
const BitmapFont* FindFont(std::string_view name);

}  // namespace kit
