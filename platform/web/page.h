// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own file: its template with the system's texts filled in, so
// that what the page shows before the program runs is the system's too.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/system.h"

namespace web {

// Replaces "@name@" by the text of that key (kit::kTextKeys), made safe for
// HTML, and "@system@" by the system's controls, area size and texts as a
// JavaScript object, which the page's script reads. Other text is kept.
std::string FillPage(std::string_view page, const kit::SystemDescription& system);

// Replaces "@name@" in a JSON file (the page's manifest) by the text of that
// key, as the inside of a JSON string. Other text is kept.
std::string FillJson(std::string_view json, const kit::SystemDescription& system);

}  // namespace web
