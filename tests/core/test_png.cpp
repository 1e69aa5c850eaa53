// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures and HTML documents: the PNG decodes (by zlib, an independent
// inflate) to exactly the picture's pixels, and the HTML embeds it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/document.h"
#include "platform/core/picture.h"
#include "platform/core/png.h"

namespace kit {
namespace {

// Reads a big-endian number, the byte order of PNG. The first byte is widened before the shift
// because a value from 0x80 up, shifted by 24, would not fit a signed int.
std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The pixels of a PNG as EncodePng writes it (one IDAT, RGB, filter Sub),
// decoded with zlib and the PNG filter rules; empty on any mismatch.
std::vector<std::uint32_t> DecodeOwnPng(const std::vector<std::uint8_t>& png, int& width,
                                        int& height) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) return {};
  std::vector<std::uint8_t> idat;
  // A chunk has 12 bytes around its data: length, type and checksum, 4 each. An empty chunk such
  // as IEND therefore still passes the condition.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = Big32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const std::uint32_t crc = Big32(png, at + 8 + length);
    // The checksum covers the type and the data but not the length field, hence the start at 4 and
    // the length + 4.
    if (crc != static_cast<std::uint32_t>(::crc32(0, png.data() + at + 4, length + 4))) return {};
    if (type == "IHDR") {
      width = static_cast<int>(Big32(png, at + 8));
      height = static_cast<int>(Big32(png, at + 12));
    } else if (type == "IDAT") {
      idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    }
    at += 12 + length;
  }
  // Each row is one filter byte followed by three bytes per pixel, so a picture of 2 x 1 unpacks
  // to 7 bytes.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (1 + 3 * width));
  // On entry size is the room in the buffer, on return the bytes written. Comparing it afterwards
  // catches a stream that is too short; one that is too long already makes uncompress fail.
  uLongf size = raw.size();
  if (::uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK || size != raw.size()) {
    return {};
  }
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (1 + 3 * width);
    if (row[0] != 1) return {};
    // Sub stores the difference from the pixel to the left, which counts as 0 at the start of a
    // row. The sums must therefore start afresh in each row.
    std::uint8_t left[3] = {0, 0, 0};
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = 0;
      for (int c = 0; c < 3; ++c) {
        // The sum wraps modulo 256, as the filter requires: 0xF0 followed by a difference of 0x20
        // gives 0x10.
        left[c] = static_cast<std::uint8_t>(left[c] + row[1 + 3 * x + c]);
        p = (p << 8) | left[c];
      }
      pixels.push_back(p);
    }
  }
  return pixels;
}

// Reads row by row from the top, the order in which DecodeOwnPng collects its pixels, so the two
// vectors compare directly.
std::vector<std::uint32_t> PixelsOf(const Picture& p) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) pixels.push_back(p.Pixel(x, y));
  }
  return pixels;
}

TEST(Png, DecodesToThePicturesPixels) {
  struct Case {
    const char* name;
    int width, height;
    int noisyPixels;  // random colours, which long matches cannot take
  };
  for (const Case& c : {Case{"blank area", 950, 620, 0}, Case{"one pixel", 1, 1, 1},
                        Case{"lines and noise", 300, 200, 3000}, Case{"all noise", 64, 64, 4096}}) {
    Picture p(c.width, c.height, 0xFFFFFF);
    p.DrawLine(0, 0, c.width - 1, c.height - 1, 0xFF0000);
    p.DrawLine(0, c.height / 2, c.width - 1, c.height / 2, 0x000000);
    std::mt19937 rng(7);
    for (int i = 0; i < c.noisyPixels; ++i) {
      // The top byte is masked off because a PNG pixel carries only 24 bits, and the decoder
      // returns that byte as 0.
      p.SetPixel(static_cast<int>(rng() % c.width), static_cast<int>(rng() % c.height),
                 rng() & 0xFFFFFF);
    }
    int width = 0, height = 0;
    // A failed decode returns an empty vector, which can't equal the pixels of a picture, so it
    // fails here too.
    EXPECT_EQ(DecodeOwnPng(EncodePng(p), width, height), PixelsOf(p)) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
  // A blank area is a few hundred bytes, not 1.7 MB.
  EXPECT_LT(EncodePng(Picture(950, 620, 0xFFFFFF)).size(), 20000u);
}

// The inputs cover no data, a single byte, a run far longer than the 258 bytes one deflate match
// can take, and a repeat at distance 3 that overlaps itself.
TEST(Png, ZlibStreamOfLongRepeatsAndShortData) {
  for (const std::vector<std::uint8_t>& data :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{42},
        std::vector<std::uint8_t>(100000, 7), std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3, 1, 2}}) {
    const std::vector<std::uint8_t> z = ZlibCompress(data);
    // The spare byte keeps the buffer from being empty for empty data, and lets output that is one
    // byte too long show up in the comparison.
    std::vector<std::uint8_t> back(data.size() + 1);
    uLongf size = back.size();
    ASSERT_EQ(::uncompress(back.data(), &size, z.data(), z.size()), Z_OK);
    back.resize(size);
    EXPECT_EQ(back, data);
  }
}

TEST(Html, EscapesTextAndEmbedsThePicture) {
  Document d;
  d.language = "de";
  d.title = "A < B & \"C\"";
  DocumentBlock heading;
  heading.kind = DocumentBlock::Kind::kHeading;
  heading.level = 1;
  heading.text = "Überschrift <1>";
  DocumentBlock picture;
  picture.kind = DocumentBlock::Kind::kPicture;
  picture.picture = std::make_shared<Picture>(2, 1, 0x00FF00);
  picture.text = "grün";
  d.blocks = {heading, picture};
  const std::string html = RenderHtml(d);
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(html.find("<title>A &lt; B &amp; &quot;C&quot;</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1>Überschrift &lt;1&gt;</h1>"), std::string::npos);
  EXPECT_NE(html.find("alt=\"grün\""), std::string::npos);
  // The expected text is built with the same EncodePng and Base64, so this checks only the
  // embedding; their output has tests of its own.
  EXPECT_NE(html.find("src=\"data:image/png;base64," + Base64(EncodePng(*picture.picture)) + "\""),
            std::string::npos);
}

// The lengths cover each padding: one byte left over gives two signs, two give one, and full
// groups of three give none. For "f", 0x66 splits into 011001 and 100000, that is 25 and 32, or
// "Zg".
TEST(Base64, MatchesTheStandardsExamples) {
  auto b = [](const std::string& s) { return Base64(std::vector<std::uint8_t>(s.begin(), s.end())); };
  EXPECT_EQ(b(""), "");
  EXPECT_EQ(b("f"), "Zg==");
  EXPECT_EQ(b("fo"), "Zm8=");
  EXPECT_EQ(b("foo"), "Zm9v");
  EXPECT_EQ(b("foobar"), "Zm9vYmFy");
}

}  // namespace
}  // namespace kit
