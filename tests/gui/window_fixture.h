// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tests start alike: a working directory of the test's own
// (the files the system writes never meet another test's), a fresh core,
// workspace and settings, the window's front end set up as the program sets
// it up, and the window opened as after start-up.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QSettings>
#include <QTest>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "app/shell.h"
#include "app/system.h"
#include "platform/core/core.h"
#include "platform/kit.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "tests/gui/gui_steps.h"
#include "workspace/workspace.h"

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("tambrix-window-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    QSettings().clear();
    kit::ResetCore();
    ws = Workspace{};
    kit::SetFrontEnd(&frontEnd_);
    kit::SetFixedSeed(1);
  }
  void TearDown() override {
    if (mainWindow.open) CloseWindow(mainWindow);
    kit::SetFrontEnd(nullptr);
    kit::ResetCore();
    QSettings().clear();
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // The window with its panel and the menu on the screen, as after start-up
  // but without waiting.
  qtfront::MainWindow* OpenWindow() {
    OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
    CreateForm(controlPanel, kPanelLayout);
    ShowProgramMenu();
    kit::UpdateScreen();
    Window()->Refresh();
    Window()->CompleteSetUp();  // as after the first paint
    return Window();
  }
  qtfront::MainWindow* Window() const { return frontEnd_.Window(); }
  template <typename T = QWidget>
  T* Child(const char* name) const {
    return Window() ? Window()->findChild<T*>(name) : nullptr;
  }
  void Activate() {
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  // Runs the steps one after another while the system waits.
  void Schedule(std::deque<std::function<void()>> steps) { steps_.Run(std::move(steps)); }
  const std::filesystem::path& Dir() const { return dir_; }
  std::string DirPath(const char* name) const { return (dir_ / name).string(); }

  qtfront::QtFrontEnd frontEnd_{kSystem};
  GuiSteps steps_;

 private:
  std::filesystem::path home_, dir_;
};
