// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files written so that the target is never seen half written.
#pragma once

#include <string>

namespace kit {

// Writes `bytes` beside `path` under the writer's temporary name and renames
// it over `path`; false (and `path` untouched) when it cannot be written
// completely.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace kit
