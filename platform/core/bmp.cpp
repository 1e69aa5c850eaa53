// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding of pictures as uncompressed 24-bit BMP files.
#include "platform/core/bmp.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/picture.h"

namespace kit {

namespace {

constexpr std::size_t kHeaderSize = 54;
// The file is written in pieces of about this size: no copy of the whole
// picture is made, and few writes are needed.
constexpr std::size_t kChunkSize = 64 * 1024;
// Ends the names of this writer's temporary files (TemporaryPictureName):
// no file of a user's ends so, so that only our own are ever removed.
constexpr const char* kTemporarySuffix = ".kit-tmp";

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
  std::size_t x = 0;
#if defined(__SSE2__)
  // Four pixels per step: each 64-bit half of the register makes six bytes,
  // stored eight wide; the two bytes beyond are written over next, so the
  // step stops while a further pixel follows.
  const __m128i low = _mm_set1_epi64x(0x0000000000FFFFFF);
  const __m128i high = _mm_set1_epi64x(0x0000FFFFFF000000);
  for (; x + 5 <= width; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i six =
        _mm_or_si128(_mm_and_si128(four, low), _mm_and_si128(_mm_srli_epi64(four, 8), high));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(row + 3 * x), six);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(row + 3 * x + 6), _mm_srli_si128(six, 8));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // Four pixels are three words whose bytes in memory are blue, green, red.
    for (; x + 4 <= width; x += 4) {
      const std::uint32_t a = src[x] & 0xFFFFFF, b = src[x + 1] & 0xFFFFFF;
      const std::uint32_t c = src[x + 2] & 0xFFFFFF, d = src[x + 3] & 0xFFFFFF;
      const std::uint32_t words[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
      std::memcpy(row + 3 * x, words, sizeof words);
    }
  }
  for (; x < width; ++x) {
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

namespace {

// Writes all bytes to fd; false on any failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Header and rows, bottom row first, written in chunks of whole rows.
bool WritePicture(int fd, const Picture& picture) {
  std::uint8_t header[kHeaderSize] = {};
  PutHeader(header, picture);
  if (!WriteAll(fd, header, kHeaderSize)) return false;
  const std::size_t rowBytes = RowBytes(picture);
  const std::size_t rowsPerChunk = std::max<std::size_t>(1, kChunkSize / rowBytes);
  std::vector<std::uint8_t> chunk(rowsPerChunk * rowBytes, 0);
  std::size_t y = static_cast<std::size_t>(picture.Height());
  while (y > 0) {
    std::size_t rows = 0;
    for (; rows < rowsPerChunk && y > 0; ++rows) PutRow(chunk.data() + rows * rowBytes, picture, --y);
    if (!WriteAll(fd, chunk.data(), rows * rowBytes)) return false;
  }
  return true;
}


std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string TemporaryPictureName(const std::string& path, long pid) {
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, base) + "." + path.substr(base) + "." + std::to_string(pid) +
         kTemporarySuffix;
}

bool WriteBmp(const std::string& path, const Picture& picture) {
  // The picture goes to a fresh file beside the target, which then replaces
  // it by a rename: the target is always either the old or the new complete
  // picture, whatever happens meanwhile (a crash, a full disk). The fresh
  // file has no name while it is written, so a process killed meanwhile
  // leaves nothing behind; it is named only for the rename. Where the file
  // system cannot make unnamed files, it is named from the start, after this
  // process, and RemoveStaleTemporaryFiles clears it up later.
  const std::string temp = TemporaryPictureName(path, ::getpid());
  int fd = ::open(DirectoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WritePicture(fd, picture);
  bool named = !unnamed;  // whether `temp` now names the file
  if (ok && unnamed) {
    // Unnamed files take the mode as given, not as the umask would leave it:
    // give it the mode a named file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ::fchmod(fd, 0666 & ~mask) == 0;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    ::unlink(temp.c_str());
    named = ok && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
    ok = named;
  }
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (named) std::remove(temp.c_str());
  return false;
}

void RemoveStaleTemporaryFiles(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    // .<target>.<pid>.kit-tmp, written by a process that is gone: only a name
    // that TemporaryPictureName gives for that pid.
    const std::string name = entry->d_name;
    const std::string suffix = kTemporarySuffix;
    if (name.size() <= suffix.size() + 1 || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string stem = name.substr(1, name.size() - suffix.size() - 1);
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == stem.size() || dot + 10 < stem.size()) {
      continue;
    }
    long pid = 0;
    bool digits = true;
    for (std::size_t i = dot + 1; i < stem.size(); ++i) {
      digits = digits && stem[i] >= '0' && stem[i] <= '9';
      pid = pid * 10 + (stem[i] - '0');
    }
    if (!digits || pid <= 0) continue;
    if (TemporaryPictureName(stem.substr(0, dot), pid) != name) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still there
    std::remove((directory + "/" + name).c_str());
  }
  ::closedir(dir);
}

}  // namespace kit
