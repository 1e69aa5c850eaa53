// SPDX-License-Identifier: GPL-3.0-or-later
// Reads text out of a picture: tells whether a line of text, drawn in one of
// the system's bitmap fonts and in any one colour, appears somewhere in a
// 24-bit BMP file such as a replay's screen.bmp.
//
//   picture_text FILE.bmp TEXT...   exit 0 when every TEXT is found, else 1
//
// The example worksheets whose results are drawn into the graphic area
// (matrices, the fit's error) are checked through it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/picture.h"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top-down
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An uncompressed 24-bit BMP, bottom-up or top-down; false for anything else.
bool ReadBmp(const char* path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 24 ||
      Le32(b, 30) != 0) {
    return false;
  }
  const std::size_t offset = Le32(b, 10);
  const int width = static_cast<int>(Le32(b, 18));
  const int rawHeight = static_cast<int>(Le32(b, 22));
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || width > 8192 || height == 0 || height > 8192) return false;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (b.size() < offset + stride * static_cast<std::size_t>(height)) return false;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int row = rawHeight < 0 ? y : height - 1 - y;
    const std::uint8_t* p = &b[offset + stride * static_cast<std::size_t>(row)];
    for (int x = 0; x < width; ++x, p += 3) {
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = p[2] << 16 | p[1] << 8 | p[0];
    }
  }
  return true;
}

// The text's cells in one font: the offsets of the ink pixels and of the
// others, each as (x, y) from the top-left corner.
struct Stamp {
  int width, height;
  std::vector<std::pair<int, int>> ink, blank;
};

Stamp Render(const kit::BitmapFont& font, const std::string& cp1252) {
  Stamp s{font.CellWidth() * static_cast<int>(cp1252.size()), font.CellHeight(), {}, {}};
  kit::Picture picture(s.width, s.height, 0xFFFFFF);
  picture.DrawText(0, 0, 0x000000, font, cp1252);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      (picture.Pixel(x, y) == 0x000000 ? s.ink : s.blank).emplace_back(x, y);
    }
  }
  return s;
}

// True when at (ox, oy) every ink pixel of the stamp has one colour and no
// other pixel of its cells has that colour: the text stands there, whatever
// its colour and whatever else is drawn around it. Ink and blank pixels are
// checked in turn, so that most places fail at the first few.
bool StandsAt(const Image& image, const Stamp& s, int ox, int oy) {
  const std::uint32_t colour = image.At(ox + s.ink[0].first, oy + s.ink[0].second);
  const std::size_t n = std::max(s.ink.size(), s.blank.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i < s.ink.size() && image.At(ox + s.ink[i].first, oy + s.ink[i].second) != colour) {
      return false;
    }
    if (i < s.blank.size() && image.At(ox + s.blank[i].first, oy + s.blank[i].second) == colour) {
      return false;
    }
  }
  return true;
}

bool Find(const Image& image, const std::string& utf8) {
  const std::string text = kit::Utf8ToCp1252(utf8);
  for (const char* name : {"6x13", "9x15", "12x24"}) {
    const kit::BitmapFont* font = kit::FindFont(name);
    if (font == nullptr) continue;
    const Stamp s = Render(*font, text);
    if (s.ink.empty()) continue;  // a text of blanks shows nothing to find
    for (int oy = 0; oy + s.height <= image.height; ++oy) {
      for (int ox = 0; ox + s.width <= image.width; ++ox) {
        if (StandsAt(image, s, ox, oy)) return true;
      }
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_text FILE.bmp TEXT...\n");
    return 2;
  }
  Image image;
  if (!ReadBmp(argv[1], image)) {
    std::fprintf(stderr, "picture_text: %s is no 24-bit BMP picture\n", argv[1]);
    return 2;
  }
  int missing = 0;
  for (int i = 2; i < argc; ++i) {
    if (!Find(image, argv[i])) {
      std::printf("not in the picture: \"%s\"\n", argv[i]);
      ++missing;
    }
  }
  return missing == 0 ? 0 : 1;
}
