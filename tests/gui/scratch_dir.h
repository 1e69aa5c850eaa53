// SPDX-License-Identifier: GPL-3.0-or-later
// A working directory of a test's own, named after the test and removed
// afterwards: the files the system writes (terminal.txt, grafik.bmp) never
// meet another test's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ScratchDir {
 public:
  void Enter(const char* prefix) {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void Leave() {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path home_, dir_;
};
