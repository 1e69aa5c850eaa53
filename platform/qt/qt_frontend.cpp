// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting in the window: show the core's state, then process Qt events on
// this thread until the core has what it waits for.
#include "platform/qt/qt_frontend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/core/core.h"
#include "platform/qt/font_preload.h"
#include "platform/qt/main_window.h"

namespace qtfront {

QtFrontEnd::QtFrontEnd(const kit::SystemDescription& system)
    : system_(system), qtTexts_(std::make_unique<QTranslator>()) {
  // The window speaks the system's language whatever the user's locale; a
  // file dialogue in another would be the odd one out.
  if (qtTexts_->load(QLocale(QString::fromUtf8(system_.texts[kit::Text::language])), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtTexts_.get());
  }
}

QtFrontEnd::~QtFrontEnd() { QCoreApplication::removeTranslator(qtTexts_.get()); }

void QtFrontEnd::WindowOpened(kit::Window& window) {
  window_ = std::make_unique<MainWindow>(window, system_);
  window_->SetIconName(QString::fromStdString(iconName_));
  window_->show();
}

void QtFrontEnd::FormCreated(kit::Form& form) {
  if (fontPreload_) fontPreload_->Finish();
  if (window_) window_->BuildPanel(form);
}

void QtFrontEnd::Wait(int what) {
  if (window_) window_->Refresh();
  QCoreApplication::sendPostedEvents();
  while (!kit::WaitSatisfied(what)) {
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
