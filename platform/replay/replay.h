// The replay front end: runs the system headless, taking every button press,
// click and typed answer from a script.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/frontend.h"
#include "platform/replay/script.h"

namespace replay {

// A typed line arrived while the system waited for an event only.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The controls of the system's panel that the script's actions use, by name.
struct Controls {
  const char* selector;  // the up-down field that @start types into
  const char* start;     // pressed by @start
  const char* clear;     // pressed by @clear
  const char* ende;      // pressed by @ende
};

// What a replay runs: the system's main routine, its controls, and the size
// of its drawing area (the blank screen when no area was ever shown).
struct System {
  void (*main)();
  Controls controls;
  int areaWidth, areaHeight;
};

class ReplayFrontEnd : public kit::FrontEnd {
 public:
  ReplayFrontEnd(Script script, const Controls& controls)
      : script_(std::move(script)), controls_(controls) {}
  void Wait(int what) override;

 private:
  Script script_;
  Controls controls_;
  size_t next_ = 0;
};

// Writes the kept rows of every terminal of the form, in layout order, to
// <name>.txt, and the screen picture to screen.bmp, into dir. Returns the
// paths of the files that could not be written completely.
std::vector<std::string> WriteScreenState(kit::Form& form, const std::string& dir, int blankWidth,
                                          int blankHeight);

// The whole replay run as the command line asks for it; returns the exit
// status (0 complete, 2 usage or unreadable script, 3 script error, 4 a
// complete run that could not write one of its files completely; each such
// file is named on standard error).
int RunReplay(const System& system, const std::string& scriptPath, const std::string& outDir,
              bool haveSeed, unsigned seed);

}  // namespace replay
