// Uncompressed 24-bit BMP pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Picture;

// The whole file: 54-byte header, rows bottom-up, each row of width * 3 bytes
// (blue, green, red) padded to a multiple of 4.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

// Writes the picture to path, replacing the file; false when it cannot.
bool WriteBmp(const std::string& path, const Picture& picture);

}  // namespace kit
