// SPDX-License-Identifier: GPL-3.0-or-later
// The replay front end: runs the system headless, taking every button press,
// click and typed answer from a script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/frontend.h"
#include "platform/core/system.h"
#include "platform/replay/script.h"

namespace replay {

class ReplayFrontEnd : public kit::FrontEnd {
 public:
  // The script's actions press the controls named in `controls`.
  ReplayFrontEnd(Script script, const kit::SystemControls& controls)
      : script_(std::move(script)), controls_(controls) {}
  void Wait(int what) override;
  // Why the script could not go on ("" while it can): a typed line arrived
  // while the system waited for an event only. The run is halted then.
  const std::string& Error() const { return error_; }

 private:
  Script script_;
  kit::SystemControls controls_;
  size_t next_ = 0;
  std::string error_;
};

// Writes the text of every terminal of the form (kept rows as shown, one a
// line), in layout order, to <name>.txt, and the screen picture to screen.bmp, into dir. Returns the
// paths of the files that could not be written completely.
std::vector<std::string> WriteScreenState(kit::Form& form, const std::string& dir, int blankWidth,
                                          int blankHeight);

// The whole replay run as the command line asks for it; returns the exit
// status (0 complete, 2 usage or unreadable script, 3 script error, 4 a
// complete run that could not write one of its files completely; each such
// file is named on standard error).
// Called after a run that completed; returns the files it could not write
// completely (a report of the session, say).
using AfterRun = std::function<std::vector<std::string>()>;

int RunReplay(const kit::SystemDescription& system, const std::string& scriptPath,
              const std::string& outDir, bool haveSeed, unsigned seed,
              const AfterRun& afterRun = nullptr);

}  // namespace replay
