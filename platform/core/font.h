// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-cell bitmap fonts ("6x13", "9x15", "12x24"). Their glyphs are rendered
// at build time into tables compiled into the binary, so nothing is loaded
// or rendered when the program starts.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// The symbols beyond Windows-1252 that the fonts carry as well, for the
// marks front ends draw around the text (the marker of new output).
inline constexpr char32_t kFontSymbols[] = {U'\u25B2', U'\u25BC'};  // ▲ ▼
inline constexpr int kFontSymbolCount = sizeof kFontSymbols / sizeof kFontSymbols[0];

// One rendered font: 256 cells, one per Windows-1252 character, each
// cellWidth * cellHeight bytes row by row from the top (1 where the glyph
// sets a pixel), and for each character whether the font has a glyph; then
// the cells of kFontSymbols, in their order, and whether it has those.
struct FontTable {
  const char* name;
  int cellWidth;
  int cellHeight;
  const std::uint8_t* cells;
  const std::uint8_t* present;
  const std::uint8_t* symbolCells;
  const std::uint8_t* symbolPresent;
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
  // The cell of a Unicode character: a Windows-1252 one or one of
  // kFontSymbols; nullptr when the font has none.
  const std::uint8_t* GlyphOf(char32_t code) const;

 private:
  const FontTable* table_;
};

// The named font; nullptr for an unknown name.
const BitmapFont* FindFont(std::string_view name);

}  // namespace kit
