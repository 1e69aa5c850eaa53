// SPDX-License-Identifier: GPL-3.0-or-later
// The one seam between the core and a front end: waiting for the user.
#pragma once

namespace kit {

struct Window;
struct Form;

enum WaitFor : int { kWaitLine = 1, kWaitEvent = 2 };

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // The main window was configured; a windowing front end shows it.
  virtual void WindowOpened(Window&) {}
  // The form's controls are placed; a windowing front end builds widgets.
  virtual void FormCreated(Form&) {}
  // Returns once the core has what `what` asks for (a finished console line,
  // a pending event) or the run is ending. The screen state is already
  // brought up to date when this is called.
  virtual void Wait(int what) = 0;
  virtual void ConsoleFocused() {}
  virtual void WindowClosed(Window&) {}
};

// The front end the core waits through; without one, every wait ends the run.
void SetFrontEnd(FrontEnd* frontEnd);

}  // namespace kit
