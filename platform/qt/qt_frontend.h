// The Qt front end: the real window over the platform core. Widgets own no
// system state; they show the core's state and forward input to it.
#pragma once

#include <memory>

#include "platform/core/frontend.h"

namespace qtfront {

class MainWindow;

class QtFrontEnd : public kit::FrontEnd {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;
  void WindowOpened(kit::Window& window) override;
  void FormCreated(kit::Form& form) override;
  void Wait(int what) override;
  void ConsoleFocused() override;
  void WindowClosed(kit::Window& window) override;

  // The window while it exists (tests drive its widgets).
  MainWindow* Window() const { return window_.get(); }

 private:
  std::unique_ptr<MainWindow> window_;
};

}  // namespace qtfront
