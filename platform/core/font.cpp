// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts over their build-time tables.
#include "platform/core/font.h"

#include <cstddef>
#include <vector>

#include "platform/core/cp1252.h"

namespace kit {

// Cells lie back to back, so with 6 by 13 cells (78 bytes each) character 65 starts at byte 5070.
// The pointer refers to the font's table, not to a copy.
const std::uint8_t* BitmapFont::Glyph(std::uint8_t ch) const {
  if (!table_->present[ch]) return nullptr;
  const std::size_t cellSize = static_cast<std::size_t>(table_->cellWidth) *
                               static_cast<std::size_t>(table_->cellHeight);
  return table_->cells + ch * cellSize;
}

// Windows-1252 decides first: a character found there but lacking a glyph gives nullptr without a
// look at the symbols.
const std::uint8_t* BitmapFont::GlyphOf(char32_t code) const {
  const int byte = UnicodeToCp1252(code);
  if (byte >= 0) return Glyph(static_cast<std::uint8_t>(byte));
  const std::size_t cellSize = static_cast<std::size_t>(table_->cellWidth) *
                               static_cast<std::size_t>(table_->cellHeight);
  // The position in kFontSymbols is also the cell's position, so the tables must keep that order.
  for (int i = 0; i < kFontSymbolCount; ++i) {
    if (kFontSymbols[i] != code) continue;
    if (!table_->symbolPresent[i]) return nullptr;
    return table_->symbolCells + static_cast<std::size_t>(i) * cellSize;
  }
  return nullptr;
}

// The fonts are built once, on the first call, and the vector never changes afterwards, so
// returned pointers stay valid.
const BitmapFont* FindFont(std::string_view name) {
  static const std::vector<BitmapFont> fonts = [] {
    std::vector<BitmapFont> all;
    for (int i = 0; i < kFontTableCount; ++i) all.emplace_back(kFontTables[i]);
    return all;
  }();
  for (int i = 0; i < kFontTableCount; ++i) {
    if (name == kFontTables[i].name) return &fonts[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

}  // namespace kit
