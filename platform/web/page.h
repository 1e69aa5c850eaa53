// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own file: its template with the system's texts filled in, so
// that what the page shows before the program runs is the system's too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace web {

// Replaces "@name@" by the text of that name (kit::kTextKeys), made safe for
// HTML, "@system@" by the system's controls, area size, texts and the
// numbers the page shares with the core as a JavaScript object, which the
// page's script reads, and "@modulePreloads@" by a link that has the browser
// fetch each of the script's `modules` at once. Other text is kept.
std::string FillPage(std::string_view page, const kit::SystemDescription& system,
                     const std::vector<std::string>& modules = {});

// Replaces "@name@" in a JSON file (the page's manifest) by the text of that
// key, as the inside of a JSON string. Other text is kept.
std::string FillJson(std::string_view json, const kit::SystemDescription& system);

}  // namespace web
