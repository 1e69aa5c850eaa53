// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts over their build-time tables.
#include "platform/core/font.h"

#include <cstddef>
#include <vector>

namespace kit {

const std::uint8_t* BitmapFont::Glyph(std::uint8_t ch) const {
  if (!table_->present[ch]) return nullptr;
  const std::size_t cellSize = static_cast<std::size_t>(table_->cellWidth) *
                               static_cast<std::size_t>(table_->cellHeight);
  return table_->cells + ch * cellSize;
}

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
