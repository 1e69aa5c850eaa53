// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the benchmark programs: a scratch working directory and a
// reporter that keeps each benchmark's result for a closing summary.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

// A fresh directory made the working directory for the object's lifetime,
// then removed. ok() is false when it could not be made.
class ScratchDir {
 public:
  explicit ScratchDir(const char* prefix) : home_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      return;
    }
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    if (dir_.empty()) return;
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  bool ok() const { return !dir_.empty(); }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// The console reporter, keeping the last successful iteration run of each
// benchmark by name.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that redirected output stays plain text.
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      runs_[run.run_name.function_name] = run;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const Run* Find(const std::string& name) const {
    auto it = runs_.find(name);
    return it == runs_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Run> runs_;
};
