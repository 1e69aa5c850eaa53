// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end: the page shows the core's state and forwards the
// pupil's input to it, like the window does. Waiting for the user yields to
// the browser until the core has what it waits for.
#pragma once

#include "platform/core/frontend.h"

namespace web {

class WebFrontEnd : public kit::FrontEnd {
 public:
  void WindowOpened(kit::Window& window) override;
  void FormCreated(kit::Form& form) override;
  void Wait(int what) override;
  void ConsoleFocused() override;
  void WindowClosed(kit::Window& window) override;
  // Shows the state the run ended in and tells the page that it is over.
  void Finish();
};

}  // namespace web
