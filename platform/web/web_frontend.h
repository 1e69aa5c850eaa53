// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end: the page shows the core's state and forwards the
// pupil's input to it, like the window does. Waiting for the user yields to
// the browser until the page's input gave the core what it waits for.
#pragma once

#include "platform/core/frontend.h"
#include "platform/core/system.h"

namespace web {

class WebFrontEnd : public kit::FrontEnd {
 public:
  // The system's description names its terminals for screen readers.
  explicit WebFrontEnd(const kit::SystemDescription& system);
  void WindowOpened(kit::Window& window) override;
  void FormCreated(kit::Form& form) override;
  void Wait(int what) override;
  void ConsoleFocused() override;
  void WindowClosed(kit::Window& window) override;
  // Shows the state the run ended in and tells the page that it is over.
  void Finish();
};

}  // namespace web
