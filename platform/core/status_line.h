// SPDX-License-Identifier: GPL-3.0-or-later
// What the status line below the drawing area says, one rule for the window
// and the page: where the report's log goes (or that it could not be
// created), then each picture the system saved, and the end of the run.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

struct Form;
struct Texts;

struct StatusLine {
  // Grows with every new status: a front end shows `text` when it changed,
  // and its own statuses (a copy made, a picture the user saved) until then.
  std::uint64_t revision = 0;
  std::string text;  // UTF-8; empty before there is anything to say
};

// The status now. `absolutePaths`: files are named by their absolute path
// (a window, whose pupil looks for them in a folder), else as the system
// names them (a page, which has no folder).
StatusLine Status(const Form& form, const Texts& texts, bool absolutePaths);

}  // namespace kit
