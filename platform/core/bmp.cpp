// Encoding of pictures as uncompressed 24-bit BMP files.
#include "platform/core/bmp.h"

#include <cstdio>

#include "platform/core/picture.h"

namespace kit {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] =
      static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  constexpr std::size_t kHeaderSize = 54;
  const std::size_t width = static_cast<std::size_t>(picture.Width());
  const std::size_t height = static_cast<std::size_t>(picture.Height());
  const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::size_t imageSize = rowBytes * height;

  std::vector<std::uint8_t> out(kHeaderSize + imageSize, 0);
  // BITMAPFILEHEADER.
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  Put32(out, 10, kHeaderSize);
  // BITMAPINFOHEADER; a positive height means the rows are stored bottom-up.
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  Put32(out, 22, static_cast<std::uint32_t>(height));
  Put16(out, 26, 1);   // planes
  Put16(out, 28, 24);  // bits per pixel
  Put32(out, 30, 0);   // no compression
  Put32(out, 34, static_cast<std::uint32_t>(imageSize));
  Put32(out, 38, 2835);  // 72 dpi
  Put32(out, 42, 2835);

  const std::vector<std::uint32_t>& pixels = picture.Pixels();
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = out.data() + kHeaderSize + (height - 1 - y) * rowBytes;
    const std::uint32_t* src = pixels.data() + y * width;
    for (std::size_t x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(src[x]);
      row[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(src[x] >> 16);
    }
  }
  return out;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace kit
