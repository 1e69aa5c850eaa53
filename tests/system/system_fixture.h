// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the system in-process from a script of user actions, in a scratch
// working directory, and gives access to what it shows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell.h"
#include "app/system.h"
#include "platform/core/core.h"
#include "platform/core/font.h"
#include "platform/kit.h"
#include "platform/replay/replay.h"
#include "workspace/workspace.h"

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// How often `needle` occurs in `text`.
inline int CountOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The picture of the current graphic area.
inline const kit::Picture& Area() { return *kit::CurrentArea()->picture; }

// True when `picture` shows `text` in `font` with its top-left corner at
// (x, y): every pixel of the text's cells, from the first non-blank one on
// (blanks may be crossed by lines), matches a lone rendering of the text on
// white; cells outside the picture are not compared.
inline bool ShowsText(const kit::Picture& picture, int x, int y, const char* font,
                      const std::string& text) {
  const kit::BitmapFont* f = kit::FindFont(font);
  kit::Picture alone(picture.Width(), picture.Height(), 0xFFFFFF);
  alone.DrawText(x, y, 0, *f, text);
  const size_t firstInk = text.find_first_not_of(' ');
  if (firstInk == std::string::npos) return true;
  const int from = x + f->CellWidth() * static_cast<int>(firstInk);
  const int to = x + f->CellWidth() * static_cast<int>(text.size());
  for (int py = std::max(y, 0); py < std::min(y + f->CellHeight(), picture.Height()); ++py) {
    for (int px = std::max(from, 0); px < std::min(to, picture.Width()); ++px) {
      if (alone.Pixel(px, py) != picture.Pixel(px, py)) return false;
    }
  }
  return true;
}

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterised test names hold a '/': one flat folder per test.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("tambrix-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    kit::ResetCore();
    ws = Workspace{};
  }
  void TearDown() override {
    kit::SetFrontEnd(nullptr);
    kit::ResetCore();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // The system's window and its panel, as the main routine opens them.
  static void OpenPanel() {
    OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
    CreateForm(controlPanel, kPanelLayout);
  }

  // Runs the main routine with the script's actions; the end of the script
  // closes the window.
  void Run(const std::string& script, unsigned seed = 1) {
    KeepScript(script, seed);
    replay::Script parsed = replay::ParseScript(script);
    ASSERT_EQ(parsed.error, "");
    replay::ReplayFrontEnd frontEnd(std::move(parsed), kSystem.controls);
    kit::SetFrontEnd(&frontEnd);
    kit::SetFixedSeed(seed);
    TambrixMain();
    kit::SetFrontEnd(nullptr);
    EXPECT_EQ(frontEnd.Error(), "") << "the test's script";
  }

  // With TAMBRIX_KEEP_SCRIPTS=DIR, every script run is also written to DIR,
  // its seed in a first comment line, so that other builds of the system can
  // replay the tests' scripts and compare what they show.
  static void KeepScript(const std::string& script, unsigned seed) {
    const char* keep = std::getenv("TAMBRIX_KEEP_SCRIPTS");
    if (keep == nullptr || *keep == '\0') return;
    static int count = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + "-" +
                       std::to_string(++count) + ".txt";
    std::replace(name.begin(), name.end(), '/', '_');
    std::ofstream(std::filesystem::path(keep) / name, std::ios::binary)
        << "# seed " << seed << "\n" << script;
  }

  static std::string LastRow(const char* terminal) {
    kit::Terminal* t = controlPanel.FindTerminal(terminal);
    if (!t) return "<no terminal>";
    return std::string(t->Row(t->RowCount() - 1));
  }

  // Everything a terminal keeps, its rows joined without separators (so a
  // text wrapped over two rows is found whole).
  static std::string AllText(const char* terminal) {
    kit::Terminal* t = controlPanel.FindTerminal(terminal);
    std::string all;
    for (int i = 0; t && i < t->RowCount(); ++i) all += t->Row(i);
    return all;
  }

  std::filesystem::path dir_;
  std::filesystem::path old_;
};
