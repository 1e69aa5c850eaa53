// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering of PCF bitmap fonts into 256 cells each, with FreeType.
#include "platform/core/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <utility>

#include "platform/core/cp1252.h"
#include "platform/core/font.h"

namespace kit {

namespace {

// Owns a FreeType library and one face, released together.
struct FtHandles {
  // Both stay null until FreeType fills them, so an early return from RenderPcf releases just what
  // was opened.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FtHandles() {
    // The face goes first because it belongs to the library; releasing the library destroys its
    // remaining faces.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// Whether the pixel at column x of a bitmap row is set.
bool BitmapPixel(const FT_Bitmap& bitmap, const unsigned char* row, int x) {
  // Eight pixels share a byte, the leftmost in the highest bit: x = 10 tests mask 0x20 of byte 1.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
    return (row[x >> 3] & (0x80 >> (x & 7))) != 0;
  return row[x] >= 128;  // FT_PIXEL_MODE_GRAY
}

}  // namespace

bool RenderPcf(const unsigned char* data, std::size_t size, RenderedFont& out) {
  // Reset at once and filled only at the very end, so a failed call leaves an empty font, never
  // half of one.
  out = RenderedFont{};

  FtHandles ft;
  if (FT_Init_FreeType(&ft.library) != 0) return false;
  // FreeType reads from `data` without copying it, so the buffer must outlive the face.
  if (FT_New_Memory_Face(ft.library, data, static_cast<FT_Long>(size), 0,
                         &ft.face) != 0)
    return false;
  FT_Face face = ft.face;
  if (face->num_fixed_sizes != 1 || face->available_sizes == nullptr) return false;
  if (FT_Select_Size(face, 0) != 0) return false;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return false;

  const int width = face->available_sizes[0].width;
  const int height = face->available_sizes[0].height;
  // The upper limit also bounds the memory: 256 cells of 256 by 256 bytes are 16 MiB.
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return false;
  // FreeType gives the ascender in 64ths of a pixel: 704 becomes 11.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);

  const std::size_t cellSize =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Zeroed because rendering only ever writes ones.
  std::vector<std::uint8_t> cells(256 * cellSize, 0);
  bool present[256] = {};

  // Renders a code point's glyph into `cell`; false when the font has none.
  auto render = [&](char32_t code, std::uint8_t* cell) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    // Index 0 is the font's missing-glyph picture, which must not pass for the character.
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap, as a space may have, skips the format check and counts as present with a
    // blank cell.
    if (bitmap.rows > 0 && bitmap.width > 0 &&
        bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
        bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
      return false;
    const int left = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, cell rows downwards from the top: with ascent
    // 11 and bitmap_top 9 the glyph starts in row 2.
    const int top = ascent - slot->bitmap_top;
    for (int r = 0; r < static_cast<int>(bitmap.rows); ++r) {
      const int cy = top + r;
      if (cy < 0 || cy >= height) continue;
      // A negative pitch means the rows are stored bottom-up.
      const unsigned char* row =
          bitmap.pitch >= 0
              ? bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch
              : bitmap.buffer + static_cast<std::ptrdiff_t>(
                                    static_cast<int>(bitmap.rows) - 1 - r) *
                                    -bitmap.pitch;
      for (int c = 0; c < static_cast<int>(bitmap.width); ++c) {
        const int cx = left + c;
        // Pixels outside the cell are cut off; at cx == width the index would otherwise land in
        // the next row, or past the cell.
        if (cx < 0 || cx >= width) continue;
        if (BitmapPixel(bitmap, row, c)) cell[cy * width + cx] = 1;
      }
    }
    return true;
  };

  for (int b = 0; b < 256; ++b) {
    const char32_t code = Cp1252ToUnicode(static_cast<std::uint8_t>(b));
    // Control characters (C0, DEL, C1) never show a glyph, whatever the font
    // may place at those code points.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) continue;
    present[b] = render(code, cells.data() + static_cast<std::size_t>(b) * cellSize);
  }
  std::vector<std::uint8_t> symbolCells(static_cast<std::size_t>(kFontSymbolCount) * cellSize, 0);
  std::vector<bool> symbolPresent(static_cast<std::size_t>(kFontSymbolCount), false);
  for (int i = 0; i < kFontSymbolCount; ++i) {
    // Symbols use the same lambda, so they share the baseline and clipping of the characters.
    symbolPresent[static_cast<std::size_t>(i)] =
        render(kFontSymbols[i], symbolCells.data() + static_cast<std::size_t>(i) * cellSize);
  }

  out.cellWidth = width;
  out.cellHeight = height;
  out.cells = std::move(cells);
  for (int b = 0; b < 256; ++b) out.present[static_cast<std::size_t>(b)] = present[b];
  out.symbolCells = std::move(symbolCells);
  out.symbolPresent = std::move(symbolPresent);
  return true;
}

}  // namespace kit
