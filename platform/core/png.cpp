// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures: RGB rows with the Sub filter, compressed by our own deflate.
#include "platform/core/png.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/core/picture.h"

namespace kit {

namespace {

// Deflate writes its bits least significant first into bytes.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // A count of 0 writes nothing, so `Match` can call this for codes that carry no extra bits.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  // A Huffman code goes out most significant bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  // Runs after every eighth bit and once more at the end of the stream, where the unused high bits
  // of the last byte stay 0. With no bits pending it adds no byte, so a stream that ends on a byte
  // boundary gets no stray one.
  void Flush() {
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Flush();
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of deflate for symbol 0 .. 287.
void LiteralOrLength(BitWriter& w, int symbol) {
  if (symbol < 144) {
    w.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    w.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    w.Code(symbol - 256, 7);
  } else {
    w.Code(0xC0 + symbol - 280, 8);
  }
}

// Entry i is the shortest length of symbol 257 + i; the extra bits say how far above it the length
// lies. Length 258 has its own last entry without extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                             15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,    13,
                                               17,   25,   33,   49,   65,   97,    129,  193,
                                               257,  385,  513,  769,  1025, 1537,  2049, 3073,
                                               4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; smaller values would run the searches
// below index 0. Length 20 at distance 100 gives l = 12 (symbol 269, 1 in two extra bits) and d =
// 13 (3 in five extra bits).
void Match(BitWriter& w, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  LiteralOrLength(w, 257 + l);
  w.Bits(length - kLengthBase[l], kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.Code(d, 5);
  w.Bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;  // candidates tried per position: enough for pictures

// Greedy matching over hash chains: `head` holds the latest position for each hash, and
// `previous`, a ring of one window, links each position to the one before it with the same hash.
// Positions fit an int for pictures: the largest gives 8192 * 24577 = 201,334,784 bytes.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  BitWriter w(out);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // with the fixed Huffman codes
  const std::size_t n = data.size();
  std::vector<int> head(std::size_t{1} << kHashBits, -1);
  std::vector<int> previous(kWindow, -1);
  // Reads three bytes, so callers first check that i + kMinMatch <= n. Different bytes may share a
  // hash; the search compares the data itself, so that costs only time.
  auto hash = [&](std::size_t i) {
    const std::uint32_t v = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
    return static_cast<std::size_t>((v * 2654435761u) >> (32 - kHashBits));
  };
  auto insert = [&](std::size_t i) {
    if (i + kMinMatch > n) return;
    const std::size_t h = hash(i);
    // The old head must be linked before the next line replaces it, or the chain would be lost.
    previous[i % kWindow] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < n) {
    int bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= n) {
      int candidate = head[hash(i)];
      const std::size_t limit = std::min<std::size_t>(kMaxMatch, n - i);
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const std::size_t distance = i - static_cast<std::size_t>(candidate);
        // Chains run from newer to older positions, so everything further on is too far away as
        // well. A distance of exactly kWindow still works because position i, which shares that
        // candidate's ring slot, is inserted only after the search.
        if (distance > kWindow) break;
        // A match may run past i into the bytes it describes: a run of zeros matches at distance
        // 1, since a decoder copies byte by byte.
        std::size_t length = 0;
        while (length < limit && data[candidate + length] == data[i + length]) ++length;
        // On equal lengths the earlier, nearer candidate stays, which never needs more distance
        // bits.
        if (static_cast<int>(length) > bestLength) {
          bestLength = static_cast<int>(length);
          bestDistance = static_cast<int>(distance);
          if (length == limit) break;
        }
        const int next = previous[static_cast<std::size_t>(candidate) % kWindow];
        if (next >= candidate) break;  // the slot was overwritten by a later position
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      Match(w, bestLength, bestDistance);
      // Positions inside the match are inserted too, so later matches can start in the middle of
      // it.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      LiteralOrLength(w, data[i]);
      insert(i);
      ++i;
    }
  }
  // Symbol 256 ends the block; a decoder needs it to know where the data stops.
  LiteralOrLength(w, 256);
  w.Flush();
  return out;
}

// Both sums are reduced at every byte, so they cannot overflow. Empty data gives 1; the single
// byte 97 gives a = b = 98, or 0x00620062.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// The complements on entry and exit cancel between calls, so passing an earlier result as `crc`
// continues that checksum over further bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as PNG fields and the zlib checksum require.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data. `start` is an index
// because the inserts may move the vector's storage.
void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5],
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
  // The two bytes read as 0x7801 = 30721 = 31 * 991; zlib requires a multiple of 31.
  std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window; header check
  const std::vector<std::uint8_t> body = Deflate(data);
  out.insert(out.end(), body.begin(), body.end());
  // The checksum is of the uncompressed data, not of `body`.
  Put32(out, Adler32(data));
  return out;
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  const int width = picture.Width(), height = picture.Height();
  // Each row: the filter byte 1 (Sub), then each byte minus the byte of the
  // same colour one pixel to the left: a single-coloured stretch becomes
  // zeros, which deflate takes in long matches.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(1);
    // Reset for each row: the filter takes the pixel before the first one as 0, so the first pixel
    // is stored unchanged.
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      // Reading through `Pixel` leaves a picture of one colour without pixel storage, which
      // `Pixels` would create.
      const std::uint32_t p = picture.Pixel(x, y);
      for (int shift : {16, 8, 0}) {
        // Differences wrap modulo 256: 0x10 after 0x20 is stored as 0xF0. The mask also drops the
        // higher colours left by the shift.
        raw.push_back(static_cast<std::uint8_t>(((p >> shift) - (left >> shift)) & 0xFF));
      }
      left = p;
    }
  }
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", ZlibCompress(raw));
  Chunk(png, "IEND", {});
  return png;
}

// Three bytes become four digits, and "=" fills the places of missing bytes: the single byte 0x4D
// gives "TQ==". Empty data gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& data) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::uint32_t v = (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                            (i + 2 < data.size() ? data[i + 2] : 0);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < data.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < data.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

}  // namespace kit
