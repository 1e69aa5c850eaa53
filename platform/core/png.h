// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures, for documents that embed a picture losslessly and small:
// 8-bit RGB, every row filtered by the difference to its left neighbour, the
// data compressed with deflate (LZ77 over a 32 KiB window, fixed Huffman
// codes), which shrinks the large single-coloured stretches of a graphic
// area to a few bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Picture;

// The whole PNG file of the picture.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

// The zlib stream (RFC 1950) of `data`, compressed with deflate (RFC 1951).
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data);

// Base64 (RFC 4648) of `data`, for data URIs.
std::string Base64(const std::vector<std::uint8_t>& data);

}  // namespace kit
