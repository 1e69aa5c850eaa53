// Encoding of pictures as uncompressed 24-bit BMP files.
#include "platform/core/bmp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/picture.h"

namespace kit {

namespace {

constexpr std::size_t kHeaderSize = 54;
// The file is written in pieces of about this size: no copy of the whole
// picture is made, and few writes are needed.
constexpr std::size_t kChunkSize = 64 * 1024;

void Put16(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v);
  out[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t RowBytes(const Picture& picture) {
  return (static_cast<std::size_t>(picture.Width()) * 3 + 3) / 4 * 4;
}

// The 54 header bytes, into out (zeroed).
void PutHeader(std::uint8_t* out, const Picture& picture) {
  const std::size_t imageSize = RowBytes(picture) * static_cast<std::size_t>(picture.Height());
  // BITMAPFILEHEADER.
  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, static_cast<std::uint32_t>(kHeaderSize + imageSize));
  Put32(out + 10, kHeaderSize);
  // BITMAPINFOHEADER; a positive height means the rows are stored bottom-up.
  Put32(out + 14, 40);
  Put32(out + 18, static_cast<std::uint32_t>(picture.Width()));
  Put32(out + 22, static_cast<std::uint32_t>(picture.Height()));
  Put16(out + 26, 1);   // planes
  Put16(out + 28, 24);  // bits per pixel
  Put32(out + 30, 0);   // no compression
  Put32(out + 34, static_cast<std::uint32_t>(imageSize));
  Put32(out + 38, 2835);  // 72 dpi
  Put32(out + 42, 2835);
}

// Picture row y (0 at the top) as stored: blue, green, red per pixel. The
// padding bytes at the end of the row are left as they are (zero).
void PutRow(std::uint8_t* row, const Picture& picture, std::size_t y) {
  const std::size_t width = static_cast<std::size_t>(picture.Width());
  const std::uint32_t* src = picture.Pixels().data() + y * width;
  for (std::size_t x = 0; x < width; ++x) {
    // One load per pixel: the byte stores could alias the source, so src[x]
    // would otherwise be read again after each of them.
    const std::uint32_t pixel = src[x];
    row[3 * x] = static_cast<std::uint8_t>(pixel);
    row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
    row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& picture) {
  const std::size_t height = static_cast<std::size_t>(picture.Height());
  const std::size_t rowBytes = RowBytes(picture);
  std::vector<std::uint8_t> out(kHeaderSize + rowBytes * height, 0);
  PutHeader(out.data(), picture);
  for (std::size_t y = 0; y < height; ++y) {
    PutRow(out.data() + kHeaderSize + (height - 1 - y) * rowBytes, picture, y);
  }
  return out;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
  // The picture goes to a fresh file beside the target, which is then renamed
  // over it: the target is always either the old or the new complete picture,
  // whatever happens meanwhile (a crash, a full disk).
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return false;
  std::uint8_t header[kHeaderSize] = {};
  PutHeader(header, picture);
  bool written = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize;
  // Whole rows per chunk, bottom row first.
  const std::size_t rowBytes = RowBytes(picture);
  const std::size_t rowsPerChunk = std::max<std::size_t>(1, kChunkSize / rowBytes);
  std::vector<std::uint8_t> chunk(rowsPerChunk * rowBytes, 0);
  std::size_t y = static_cast<std::size_t>(picture.Height());
  while (written && y > 0) {
    std::size_t rows = 0;
    for (; rows < rowsPerChunk && y > 0; ++rows) PutRow(chunk.data() + rows * rowBytes, picture, --y);
    const std::size_t bytes = rows * rowBytes;
    written = std::fwrite(chunk.data(), 1, bytes, file) == bytes;
  }
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace kit
