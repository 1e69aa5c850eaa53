// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt front end: the real window over the platform core. Widgets own no
// system state; they show the core's state and forward input to it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/frontend.h"
#include "platform/core/system.h"

class QTranslator;

namespace qtfront {

class FontConfigPreload;
class MainWindow;

class QtFrontEnd : public kit::FrontEnd {
 public:
  // The window shows `system`'s texts, and Enter and Tab reach its controls;
  // Qt's own dialogues (files, printing) speak the system's language.
  explicit QtFrontEnd(const kit::SystemDescription& system);
  ~QtFrontEnd() override;
  // The font configuration being loaded aside: the panel's first text waits
  // for it instead of loading it a second time.
  void SetFontPreload(FontConfigPreload* preload) { fontPreload_ = preload; }
  // The application's icon, looked up in the icon theme by this name once
  // the window has been shown and painted: walking the theme costs more than
  // the whole panel, and the icon is not part of the first picture.
  void SetWindowIconName(std::string name) { iconName_ = std::move(name); }

  void WindowOpened(kit::Window& window) override;
  void FormCreated(kit::Form& form) override;
  void Wait(int what) override;
  void ConsoleFocused() override;
  void WindowClosed(kit::Window& window) override;

  // The window while it exists (tests drive its widgets).
  MainWindow* Window() const { return window_.get(); }

 private:
  const kit::SystemDescription& system_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<QTranslator> qtTexts_;  // Qt's own, in the system's language
  FontConfigPreload* fontPreload_ = nullptr;
  std::string iconName_;
};

}  // namespace qtfront
