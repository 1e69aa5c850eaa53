// SPDX-License-Identifier: GPL-3.0-or-later
// The core's state and how a run goes: its front end, the end of the run and
// a halt, the files that failed, the seed of the random generator. The kit
// operations themselves live by concern in kit_console.cpp (console reads),
// kit_areas.cpp (graphic areas and the screen) and kit_panel.cpp (window,
// panel, terminals and events).
#include <cstdlib>
#include <ctime>

#include "platform/core/kit_state.h"
#include "platform/core/session_record.h"
#include "platform/core/spoken.h"
#include "platform/kit.h"

namespace kit {

Core& State() {
  static Core core;
  return core;
}

void CheckLog(const Control& control) {
  if (!control.terminal->TakeLogFailure()) return;
  Core& c = State();
  c.failedFiles.push_back(control.place.logfile);
  if (c.logFailure) c.logFailure(control.place.logfile);
}

void FlushLogs() {
  for (Control& control : controlPanel.controls) {
    if (!control.terminal) continue;
    control.terminal->FlushLog();
    CheckLog(control);
  }
}

int WaitingFor() { return State().waitingFor; }
std::uint64_t WaitNumber() { return State().waits; }

void EndRun() { State().running = false; }

void Halt() {
  State().running = false;
  State().halted = true;
}

bool Halted() { return State().halted; }

void SetFrontEnd(FrontEnd* frontEnd) { State().frontEnd = frontEnd; }

void SetFixedSeed(unsigned seed) {
  State().fixedSeed = true;
  State().seed = seed;
}

void SetDecimalCommaNotice(DecimalCommaNotice notice) { State().decimalComma = notice; }
void SetLogFailureNotice(LogFailureNotice notice) { State().logFailure = notice; }
const std::vector<std::string>& FailedFiles() { return State().failedFiles; }
const std::string& LastSavedPicture() { return State().lastSaved; }
std::uint64_t SavedPictures() { return State().savedPictures; }

void ResetCore() {
  Core& c = State();
  FrontEnd* frontEnd = c.frontEnd;
  bool fixed = c.fixedSeed;
  unsigned seed = c.seed;
  c = Core{};
  ResetRecord();
  ResetSpoken();
  controlPanel.controls.clear();
  mainWindow = Window{};
  c.frontEnd = frontEnd;
  c.fixedSeed = fixed;
  c.seed = seed;
}

}  // namespace kit

bool ProgramRunning() { return kit::State().running; }

void SeedRandom() {
  const kit::Core& c = kit::State();
  std::srand(c.fixedSeed ? c.seed : static_cast<unsigned>(std::time(nullptr)));
}
