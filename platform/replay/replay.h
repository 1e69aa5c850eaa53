// The replay front end: runs the system headless, taking every button press,
// click and typed answer from a script.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/frontend.h"
#include "platform/replay/script.h"

namespace replay {

// A typed line arrived while the system waited for an event only.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReplayFrontEnd : public kit::FrontEnd {
 public:
  explicit ReplayFrontEnd(Script script) : script_(std::move(script)) {}
  void Wait(int what) override;

 private:
  Script script_;
  size_t next_ = 0;
};

// Writes the terminals' kept rows (term.txt, term1.txt ... term4.txt) and the
// screen picture (screen.bmp) into dir. False when a file cannot be written.
bool WriteScreenState(const std::string& dir);

// The whole replay run as the command line asks for it; returns the exit
// status (0 complete, 2 usage or unreadable script, 3 script error).
int RunReplay(const std::string& scriptPath, const std::string& outDir, bool haveSeed,
              unsigned seed);

}  // namespace replay
