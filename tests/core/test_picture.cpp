// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: lines, bitmap fonts, text and the BMP encoding.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/bmp.h"
#include "platform/core/font.h"
#include "platform/core/font_render.h"
#include "platform/core/picture.h"
#include "tests/missing.h"

namespace kit {
namespace {

constexpr std::uint32_t kBack = 0x102030;
constexpr std::uint32_t kInk = 0xFFEE01;

// A path in the temporary folder that is this process's own: test suites of
// other builds may run at the same time on the same machine.
std::string ScratchPath(const std::string& name) {
  return testing::TempDir() + name + "-" + std::to_string(::getpid());
}

// Reference rasteriser: walks the whole line one major step at a time and
// keeps the minor coordinate as the exact value rounded half up, tracked with
// an error term. Points outside the picture are dropped.
Picture ReferenceLine(int w, int h, int x1, int y1, int x2, int y2) {
  Picture p(w, h, kBack);
  long long dx = static_cast<long long>(x2) - x1;
  long long dy = static_cast<long long>(y2) - y1;
  const bool xMajor = llabs(dx) >= llabs(dy);
  long long m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
  long long m2 = xMajor ? x2 : y2, n2 = xMajor ? y2 : x2;
  if (m1 > m2) {
    std::swap(m1, m2);
    std::swap(n1, n2);
  }
  const long long d = m2 - m1, dn = n2 - n1;
  long long n = n1, e = d;  // e = 2 t dn + D - 2 D (n - n1), kept in [0, 2D)
  for (long long m = m1; m <= m2; ++m) {
    if (xMajor)
      p.SetPixel(static_cast<int>(m), static_cast<int>(n), kInk);
    else
      p.SetPixel(static_cast<int>(n), static_cast<int>(m), kInk);
    e += 2 * dn;
    while (e >= 2 * d && d > 0) { ++n; e -= 2 * d; }
    while (e < 0) { --n; e += 2 * d; }
  }
  return p;
}

int CountInk(const Picture& p) {
  int n = 0;
  for (std::uint32_t c : p.Pixels()) n += c == kInk;
  return n;
}

struct LineCase {
  int x1, y1, x2, y2;
};

TEST(PictureLine, IncludesBothEndPointsAndMatchesReference) {
  const LineCase cases[] = {
      {2, 5, 30, 5},    // horizontal
      {7, 3, 7, 40},    // vertical
      {1, 1, 25, 25},   // diagonal
      {3, 2, 9, 45},    // steep
      {40, 30, 2, 11},  // reversed direction
      {30, 9, 2, 40},   // reversed, steep, rising
      {0, 0, 4, 1},     // exact half-way ties
      {12, 12, 12, 12}, // single point
      {12, 12, 13, 11}, // neighbours, diagonal
      {20, 7, 19, 7},   // neighbours, leftwards
      {5, 30, 5, 31},   // neighbours, downwards
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2
                                    << "," << c.y2);
    Picture p(50, 50, kBack);
    p.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk);
    EXPECT_EQ(p.Pixel(c.x1, c.y1), kInk);
    EXPECT_EQ(p.Pixel(c.x2, c.y2), kInk);
    const int len = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(CountInk(p), len + 1);
    EXPECT_EQ(p.Pixels(),
              ReferenceLine(50, 50, c.x1, c.y1, c.x2, c.y2).Pixels());
    // The end points' order does not matter.
    Picture q(50, 50, kBack);
    q.DrawLine(c.x2, c.y2, c.x1, c.y1, kInk);
    EXPECT_EQ(q.Pixels(), p.Pixels());
  }
}

TEST(PictureLine, LongLinesCrossingThePictureAreClippedExactly) {
  const LineCase cases[] = {
      {-39953, -1204, 40049, 1264},
      {40049, 1264, -39953, -1204},
      {-777, 90020, 837, -89980},
      {50, -3, 50, 99999},
      {-99999, 99999, 99999, -99877},
      {-5000, 31, 5000, 30},
      {-1, 59, 0, 60},  // neighbours, one of them outside
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2
                                    << "," << c.y2);
    Picture p(97, 61, kBack);
    p.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk);
    const Picture ref = ReferenceLine(97, 61, c.x1, c.y1, c.x2, c.y2);
    EXPECT_GT(CountInk(ref), 0);
    EXPECT_EQ(p.Pixels(), ref.Pixels());
  }
}

TEST(PictureLine, ManyLinesMatchTheReference) {
  // End points in and around a small picture, every slope and direction: the
  // stepped rounding must give the reference's pixels wherever a line starts
  // and whichever part of it is clipped.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> coordinate(-30, 70);
  for (int i = 0; i < 3000; ++i) {
    const LineCase c{coordinate(random), coordinate(random), coordinate(random),
                     coordinate(random)};
    Picture p(41, 37, kBack);
    p.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk);
    ASSERT_EQ(p.Pixels(), ReferenceLine(41, 37, c.x1, c.y1, c.x2, c.y2).Pixels())
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(PictureLine, ExtremeEndPointsNeitherWrapNorOverflow) {
  constexpr int W = 64, H = 48;
  // y = x: the diagonal of the picture.
  Picture diag(W, H, kBack);
  diag.DrawLine(-2000000000, -2000000000, 2000000000, 2000000000, kInk);
  // y = 10 + x / 2, rounded half up.
  Picture half(W, H, kBack);
  half.DrawLine(2000000000, 1000000010, -2000000000, -999999990, kInk);
  // x = 3 + y / 2 on a steep line with the full int range.
  Picture steep(W, H, kBack);
  steep.DrawLine(INT_MIN / 2 + 3, INT_MIN, (INT_MAX - 1) / 2 + 3, INT_MAX - 1,
                 kInk);
  // A horizontal line over the full int range.
  Picture row(W, H, kBack);
  row.DrawLine(INT_MIN, 7, INT_MAX, 7, kInk);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(diag.Pixel(x, y) == kInk, x == y);
      EXPECT_EQ(half.Pixel(x, y) == kInk, y == 10 + (x + 1) / 2);
      EXPECT_EQ(steep.Pixel(x, y) == kInk, x == 3 + (y + 1) / 2);
      EXPECT_EQ(row.Pixel(x, y) == kInk, y == 7);
    }

  // Lines passing by the picture, or lying on its far side, draw nothing.
  const LineCase outside[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MIN},
      {-2000000000, 1999999999, 1999999999, -2000000000},  // x + y = -1
      {INT_MAX, INT_MAX, INT_MIN + 1, INT_MAX},
      {100, 0, INT_MAX, 0},
      {-5, -5, -5, -5},
  };
  for (const LineCase& c : outside) {
    Picture p(W, H, kBack);
    p.DrawLine(c.x1, c.y1, c.x2, c.y2, kInk);
    EXPECT_EQ(CountInk(p), 0) << c.x1 << "," << c.y1 << " -> " << c.x2 << ","
                              << c.y2;
  }
}

TEST(PictureBasics, SizeIsClampedAndOutsideIsIgnored) {
  Picture tiny(0, -5, kBack);
  EXPECT_EQ(tiny.Width(), 1);
  EXPECT_EQ(tiny.Height(), 1);
  Picture huge(INT_MAX, 3, kBack);
  EXPECT_EQ(huge.Width(), 8192);
  Picture p(4, 3, kBack);
  p.SetPixel(4, 0, kInk);
  p.SetPixel(-1, 2, kInk);
  p.SetPixel(0, 3, kInk);
  EXPECT_EQ(CountInk(p), 0);
  EXPECT_EQ(p.Pixel(4, 0), 0u);
  p.SetPixel(3, 2, kInk);
  EXPECT_EQ(p.Pixels()[2 * 4 + 3], kInk);
}

TEST(PictureBasics, FilledPictureReadsItsColourBeforeAndAfterDrawing) {
  // A picture of one colour keeps no pixels until drawn into; every way of
  // reading it must still see that colour, and a fill after drawing must
  // cover what was drawn.
  Picture p(5, 4, kBack);
  EXPECT_EQ(p.Pixel(4, 3), kBack);
  Picture copy = p;
  EXPECT_EQ(copy.Pixels(), kit::LargeBuffer<std::uint32_t>(20, kBack));
  p.DrawText(0, 0, kInk, *FindFont("6x13"), "W");
  EXPECT_GT(CountInk(p), 0);
  EXPECT_EQ(copy.Pixel(0, 0), kBack);
  p.Fill(kInk);
  EXPECT_EQ(p.Pixels(), kit::LargeBuffer<std::uint32_t>(20, kInk));
  p.Fill(kBack);
  p.SetPixel(1, 1, kInk);
  EXPECT_EQ(CountInk(p), 1);
  EXPECT_EQ(p.Pixel(1, 1), kInk);
  EXPECT_EQ(p.Pixel(2, 1), kBack);
}

TEST(FontTable, CellSizesAndCoverage) {
  struct Case {
    const char* name;
    int w, h, ascent;
    int baseOfA;  // the lowest row of 'A', as the font draws it
    bool euro;
  };
  const Case cases[] = {
      {"6x13", 6, 13, 11, 10, true},
      {"9x15", 9, 15, 12, 11, true},
      {"12x24", 12, 24, 22, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BitmapFont* font = FindFont(c.name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(FindFont(c.name), font);  // loaded once
    EXPECT_EQ(font->CellWidth(), c.w);
    EXPECT_EQ(font->CellHeight(), c.h);
    EXPECT_EQ(font->Glyph(0x80) != nullptr, c.euro);
    EXPECT_EQ(font->Glyph(0x01), nullptr);

    const std::uint8_t* blank = font->Glyph(' ');
    ASSERT_NE(blank, nullptr);
    for (int i = 0; i < c.w * c.h; ++i) EXPECT_EQ(blank[i], 0) << i;

    // Glyphs are placed by their ascent: 'A' ends above the baseline, 'g'
    // hangs below it.
    auto lowestRow = [&](std::uint8_t ch) {
      const std::uint8_t* g = font->Glyph(ch);
      int lowest = -1;
      for (int i = 0; g != nullptr && i < c.w * c.h; ++i)
        if (g[i] != 0) lowest = i / c.w;
      return lowest;
    };
    EXPECT_EQ(lowestRow('A'), c.baseOfA);
    EXPECT_GE(lowestRow('g'), c.ascent);
    EXPECT_LT(lowestRow('g'), c.h);

    // Glyphs are not mirrored: the stroke of 'L' is on the left, '/' rises
    // to the right.
    const std::uint8_t* ell = font->Glyph('L');
    const std::uint8_t* slash = font->Glyph('/');
    ASSERT_NE(ell, nullptr);
    ASSERT_NE(slash, nullptr);
    int stroke = 0, strokeCount = 0;
    for (int x = 0; x < c.w; ++x) {
      int count = 0;
      for (int y = 0; y < c.h; ++y) count += ell[y * c.w + x];
      if (count > strokeCount) {
        stroke = x;
        strokeCount = count;
      }
    }
    EXPECT_LT(stroke, c.w / 2);
    int first = -1, last = -1;
    for (int i = 0; i < c.w * c.h; ++i)
      if (slash[i] != 0) {
        if (first < 0) first = i;
        last = i;
      }
    ASSERT_GE(last, 0);
    EXPECT_GT(first % c.w, last % c.w);

    // 'ü' exists and differs from 'u' only above it (the dots).
    const std::uint8_t* u = font->Glyph('u');
    const std::uint8_t* uu = font->Glyph(0xFC);
    ASSERT_NE(u, nullptr);
    ASSERT_NE(uu, nullptr);
    int firstDiff = -1;
    for (int i = 0; i < c.w * c.h && firstDiff < 0; ++i)
      if (u[i] != uu[i]) firstDiff = i;
    ASSERT_GE(firstDiff, 0);
    int uTop = 0;
    while (uTop < c.w * c.h && u[uTop] == 0) ++uTop;
    EXPECT_LT(firstDiff / c.w, uTop / c.w);
  }
  EXPECT_EQ(FindFont("7x14"), nullptr);
  EXPECT_EQ(FindFont(""), nullptr);
}

TEST(FontTable, RenderingRejectsGarbage) {
  const unsigned char junk[] = {0x1f, 0x8b, 0x08, 0x00, 1, 2, 3, 4, 5, 6};
  RenderedFont font;
  EXPECT_FALSE(RenderPcf(junk, sizeof junk, font));
}

// The tables are what FreeType renders from the installed font files: the
// build put the right fonts in, in the right order.
TEST(FontTable, TablesMatchTheRenderedFonts) {
  for (const char* name : {"6x13", "9x15", "12x24"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string("/usr/share/fonts/X11/misc/") + name + ".pcf.gz",
                     std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (data.empty()) {
      SKIP_FOR_MISSING("the fonts of xfonts-base are missing (scripts/deps installs them)");
    }
    RenderedFont rendered;
    ASSERT_TRUE(RenderPcf(data.data(), data.size(), rendered));
    const BitmapFont* font = FindFont(name);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->CellWidth(), rendered.cellWidth);
    ASSERT_EQ(font->CellHeight(), rendered.cellHeight);
    const std::size_t cell = static_cast<std::size_t>(rendered.cellWidth * rendered.cellHeight);
    for (int ch = 0; ch < 256; ++ch) {
      const std::uint8_t* glyph = font->Glyph(static_cast<std::uint8_t>(ch));
      ASSERT_EQ(glyph != nullptr, rendered.present[static_cast<std::size_t>(ch)]) << ch;
      if (glyph == nullptr) continue;
      ASSERT_TRUE(std::equal(glyph, glyph + cell, rendered.cells.begin() +
                                                      static_cast<std::ptrdiff_t>(ch * cell)))
          << ch;
    }
  }
}

// The picture with `text` drawn at (x, y) in font `f` must equal the glyph
// cells laid out by hand.
void ExpectTextMatchesCells(const BitmapFont& f, int w, int h, int x, int y,
                            const std::string& text) {
  Picture p(w, h, kBack);
  p.DrawText(x, y, kInk, f, text);
  Picture want(w, h, kBack);
  int line = 0, col = 0;
  for (char ch : text) {
    if (ch == '\n') {
      ++line;
      col = 0;
      continue;
    }
    const std::uint8_t* g = f.Glyph(static_cast<std::uint8_t>(ch));
    for (int r = 0; g != nullptr && r < f.CellHeight(); ++r)
      for (int c = 0; c < f.CellWidth(); ++c)
        if (g[r * f.CellWidth() + c] != 0)
          want.SetPixel(x + col * f.CellWidth() + c,
                        y + line * f.CellHeight() + r, kInk);
    ++col;
  }
  EXPECT_EQ(p.Pixels(), want.Pixels());
}

TEST(PictureText, LaysOutCellsAndLines) {
  const BitmapFont* f = FindFont("6x13");
  ASSERT_NE(f, nullptr);
  // "\n" goes back under the first cell.
  ExpectTextMatchesCells(*f, 80, 60, 5, 4, "Ab\nz\xFC");
  ExpectTextMatchesCells(*f, 30, 20, -4, -7, "WM\nQ");   // clipped top-left
  ExpectTextMatchesCells(*f, 30, 20, -7, 3, "WMQ");  // first cell fully outside
  ExpectTextMatchesCells(*f, 30, 20, 26, 15, "WM\n\nQ");  // clipped bottom-right
  const BitmapFont* big = FindFont("12x24");
  ASSERT_NE(big, nullptr);
  // The euro sign and a control character have no glyph but take a cell.
  ExpectTextMatchesCells(*big, 60, 30, 0, 0, "\x80x\x01y");

  // Only glyph pixels are written: the background inside a blank cell and
  // between glyphs stays as it was.
  Picture p(40, 20, kBack);
  p.SetPixel(9, 5, 0xABCDEF);
  p.DrawText(6, 0, kInk, *f, " ");
  EXPECT_EQ(p.Pixel(9, 5), 0xABCDEFu);
  EXPECT_EQ(CountInk(p), 0);
  p.DrawText(0, 0, kInk, *f, ".");
  EXPECT_EQ(p.Pixel(9, 5), 0xABCDEFu);
  EXPECT_GT(CountInk(p), 0);

  // Far-away and extreme positions draw nothing and stay in bounds.
  Picture q(40, 20, kBack);
  q.DrawText(INT_MAX - 3, INT_MAX - 3, kInk, *f, "AB\nCD");
  q.DrawText(INT_MIN, INT_MIN, kInk, *f, "AB\nCD");
  q.DrawText(40, 0, kInk, *f, "A");
  EXPECT_EQ(CountInk(q), 0);
}

TEST(Bmp, HeaderAndBottomUpRows) {
  Picture p(950, 620, 0x000000);
  p.SetPixel(0, 0, 0x123456);    // top-left
  p.SetPixel(949, 619, 0xA1B2C3);  // bottom-right
  const std::vector<std::uint8_t> b = EncodeBmp(p);
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                      b[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
  constexpr std::size_t kRow = 2852;
  ASSERT_EQ(b.size(), 54 + kRow * 620);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(2), b.size());
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 950u);
  EXPECT_EQ(u32(22), 620u);
  EXPECT_EQ(u16(26), 1);
  EXPECT_EQ(u16(28), 24);
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), kRow * 620);
  EXPECT_EQ(u32(38), 2835u);
  EXPECT_EQ(u32(42), 2835u);
  EXPECT_EQ(u32(46), 0u);
  EXPECT_EQ(u32(50), 0u);

  // The top-left pixel is the first of the last row, in blue, green, red.
  const std::size_t last = 54 + kRow * 619;
  EXPECT_EQ(b[last], 0x56);
  EXPECT_EQ(b[last + 1], 0x34);
  EXPECT_EQ(b[last + 2], 0x12);
  // The bottom-right pixel ends the first row, followed by two padding bytes.
  EXPECT_EQ(b[54 + 949 * 3], 0xC3);
  EXPECT_EQ(b[54 + 949 * 3 + 1], 0xB2);
  EXPECT_EQ(b[54 + 949 * 3 + 2], 0xA1);
  EXPECT_EQ(b[54 + 2850], 0);
  EXPECT_EQ(b[54 + 2851], 0);
}

TEST(Bmp, EveryRowWidthGivesEachPixelsBytesAndZeroPadding) {
  // Widths around the four-pixel steps of the row encoder, pixels of random
  // colours with a set top byte, which the file must not show.
  std::mt19937 random(7);
  for (int width = 1; width <= 13; ++width) {
    Picture p(width, 3, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) p.SetPixel(x, y, static_cast<std::uint32_t>(random()));
    const std::vector<std::uint8_t> b = EncodeBmp(p);
    const std::size_t rowBytes = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
    ASSERT_EQ(b.size(), 54 + rowBytes * 3) << width;
    std::vector<std::uint8_t> want(b.begin(), b.begin() + 54);
    for (int y = 2; y >= 0; --y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = p.Pixel(x, y);
        want.push_back(static_cast<std::uint8_t>(pixel));
        want.push_back(static_cast<std::uint8_t>(pixel >> 8));
        want.push_back(static_cast<std::uint8_t>(pixel >> 16));
      }
      want.resize(want.size() + rowBytes - 3 * static_cast<std::size_t>(width), 0);
    }
    EXPECT_EQ(b, want) << "width " << width;
  }
}

TEST(Bmp, WriteReplacesFileAndReportsFailure) {
  const std::string path = ScratchPath("tambrix_test_picture_out.bmp");
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(100000, 'x');
  }
  Picture p(3, 2, 0x0000FF);
  ASSERT_TRUE(WriteBmp(path, p));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> got{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
  EXPECT_EQ(got, EncodeBmp(p));
  std::remove(path.c_str());

  EXPECT_FALSE(WriteBmp(ScratchPath("no_such_dir") + "/x/y.bmp", p));
}

TEST(Bmp, WriteOverShorterFileGivesTheEncoding) {
  const std::string path = ScratchPath("tambrix_test_picture_grow.bmp");
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(100, 'x');
  }
  // Large enough to be written in several pieces.
  Picture p(950, 620, 0xFFFFFF);
  p.SetPixel(0, 0, 0x123456);
  p.SetPixel(949, 619, 0xA1B2C3);
  p.DrawLine(0, 300, 949, 310, 0x00FF00);
  ASSERT_TRUE(WriteBmp(path, p));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> got{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
  EXPECT_EQ(got, EncodeBmp(p));
  std::remove(path.c_str());
}

TEST(Bmp, FailedReplaceKeepsTargetAndLeavesNoTemporaryFile) {
  const std::string dir = ScratchPath("tambrix_bmp_replace");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/pic.bmp");  // a directory cannot be replaced
  EXPECT_FALSE(WriteBmp(dir + "/pic.bmp", Picture(3, 2, 0)));
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/pic.bmp"));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  std::filesystem::remove_all(dir);
}

// Files in dir other than `keep`.
std::vector<std::string> OtherFiles(const std::string& dir, const std::string& keep) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != keep) names.push_back(name);
  }
  return names;
}

// A process killed while it saves leaves the old or the new complete picture.
// The file is written under no name; it is named only for the instant of the
// rename, and a name left from that instant is removed at the next start.
TEST(Bmp, KilledWhileSavingLeavesNoTemporaryFile) {
  const std::string dir = ScratchPath("tambrix_bmp_killed");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/grafik.bmp";
  Picture p(950, 620, 0xFFFFFF);
  p.DrawLine(0, 0, 949, 619, 0xFF0000);
  ASSERT_TRUE(WriteBmp(path, p));
  for (int attempt = 0; attempt < 20; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) WriteBmp(path, p);
    }
    ::usleep(static_cast<useconds_t>(2000 + 1500 * attempt));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    RemoveStaleTemporaryFiles(dir);
    EXPECT_EQ(OtherFiles(dir, "grafik.bmp"), std::vector<std::string>{}) << attempt;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> got{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
    ASSERT_EQ(got, EncodeBmp(p)) << attempt;
  }
  std::filesystem::remove_all(dir);
}

// Temporary files of processes that are gone are removed; those of a running
// process, and every other file, stay: also names that merely look like a
// temporary file with a number in it.
TEST(Bmp, OnlyOwnTemporaryFilesOfGoneProcessesAreRemoved) {
  const std::string dir = ScratchPath("tambrix_bmp_stale");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  auto base = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  const std::string stale = base(TemporaryPictureName(dir + "/grafik.bmp", gone));
  const std::string running = base(TemporaryPictureName(dir + "/grafik.bmp", ::getpid()));
  const std::string gonePid = std::to_string(gone);
  const std::vector<std::string> others = {
      "grafik.bmp",   "notes.tmp",          "aufsatz.4000000.tmp", "grafik.bmp." + gonePid + ".tmp",
      ".x1.kit-tmp", "." + gonePid + ".kit-tmp", "grafik.bmp." + gonePid + ".kit-tmp"};
  for (const std::string& name : others) std::ofstream(dir + "/" + name) << "x";
  std::ofstream(dir + "/" + stale) << "x";
  std::ofstream(dir + "/" + running) << "x";
  RemoveStaleTemporaryFiles(dir);
  std::vector<std::string> left = OtherFiles(dir, "");
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept = others;
  kept.push_back(running);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kit
