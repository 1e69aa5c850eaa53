// Waiting in the window: show the core's state, then process Qt events on
// this thread until the core has what it waits for.
#include "platform/qt/qt_frontend.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/core/core.h"
#include "platform/kit.h"
#include "platform/qt/font_preload.h"
#include "platform/qt/main_window.h"

namespace qtfront {

QtFrontEnd::QtFrontEnd() = default;
QtFrontEnd::~QtFrontEnd() = default;

void QtFrontEnd::WindowOpened(kit::Window& window) {
  window_ = std::make_unique<MainWindow>(window);
  window_->SetIconName(QString::fromStdString(iconName_));
  window_->show();
}

void QtFrontEnd::FormCreated(kit::Form& form) {
  if (fontPreload_) fontPreload_->Finish();
  if (window_) window_->BuildPanel(form, controls_);
}

void QtFrontEnd::Wait(int what) {
  if (window_) window_->Refresh();
  QCoreApplication::sendPostedEvents();
  auto satisfied = [what] {
    if (!ProgramRunning()) return true;
    if ((what & kit::kWaitLine) && !kit::ReadPending()) return true;
    return (what & kit::kWaitEvent) && kit::PendingEvents() > 0;
  };
  while (!satisfied()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (window_) window_->Refresh();
  }
}

void QtFrontEnd::ConsoleFocused() {
  if (window_) window_->FocusConsole();
}

void QtFrontEnd::WindowClosed(kit::Window&) {
  if (window_) {
    window_->hide();
    window_.reset();
  }
}

}  // namespace qtfront
