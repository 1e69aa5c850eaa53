// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering of a PCF bitmap font with FreeType into the cells of a font
// table. Used at build time by the font table generator, never by the
// program itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

struct RenderedFont {
  int cellWidth = 0;
  int cellHeight = 0;
  std::vector<std::uint8_t> cells;  // 256 cells of cellWidth * cellHeight bytes
  std::array<bool, 256> present{};  // whether the font has the character's glyph
  std::vector<std::uint8_t> symbolCells;  // the cells of kFontSymbols
  std::vector<bool> symbolPresent;
};

// Renders the Windows-1252 characters and kFontSymbols of a PCF file in memory (gzip-
// compressed or not). False when FreeType cannot read it as a single-strike
// bitmap font.
bool RenderPcf(const unsigned char* data, std::size_t size, RenderedFont& out);

}  // namespace kit
