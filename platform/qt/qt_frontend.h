// The Qt front end: the real window over the platform core. Widgets own no
// system state; they show the core's state and forward input to it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/frontend.h"

namespace qtfront {

class MainWindow;

// The panel's controls that the keyboard reaches in a given way, by name
// (handed over by the system; empty names change nothing).
struct Controls {
  std::string selector;  // Enter in this up-down field presses `start`
  std::string start;
  // The order in which Tab visits the controls; the console follows last.
  std::vector<std::string> tabOrder;
};

class QtFrontEnd : public kit::FrontEnd {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;
  // Takes effect for the panel built next.
  void SetControls(Controls controls) { controls_ = std::move(controls); }

  void WindowOpened(kit::Window& window) override;
  void FormCreated(kit::Form& form) override;
  void Wait(int what) override;
  void ConsoleFocused() override;
  void WindowClosed(kit::Window& window) override;

  // The window while it exists (tests drive its widgets).
  MainWindow* Window() const { return window_.get(); }

 private:
  Controls controls_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace qtfront
