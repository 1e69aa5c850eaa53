// SPDX-License-Identifier: GPL-3.0-or-later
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

// Writes the picture to path, replacing the file; false when it cannot. The
// file is written under no name (where the file system allows it) and then
// renamed over the target, which is always a complete picture.
bool WriteBmp(const std::string& path, const Picture& picture);

// The name under which process `pid` writes a file for `path` before renaming
// it (a picture only where the file system cannot make unnamed files):
// ".<name>.<pid>.kit-tmp" beside it.
std::string TemporaryPictureName(const std::string& path, long pid);

// Removes the temporary files of that name that writers in `directory` left
// behind when their process was killed; those of running processes, and
// every file of any other name, stay.
void RemoveStaleTemporaryFiles(const std::string& directory);

}  // namespace kit
