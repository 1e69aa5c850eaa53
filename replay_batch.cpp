// SPDX-License-Identifier: GPL-3.0-or-later
// Runs many replay scripts in one process, each exactly as
//   tambrix --replay SCRIPT --out out --seed SEED --sound tone.wav
// would in the working directory DIR: the node build pays its start-up (about
// half a second) once for a whole batch instead of once per script.
//
//   tambrix_replay_batch LIST
//
// LIST holds one run a line, "SEED DIR SCRIPT" (DIR without blanks; SCRIPT is
// the rest of the line). Every run's exit status is written to DIR/status.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/system.h"
#include "platform/core/core.h"
#include "platform/core/tone.h"
#include "platform/replay/replay.h"
#include "workspace/workspace.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tambrix_replay_batch LIST\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "tambrix_replay_batch: cannot read " << argv[1] << "\n";
    return 2;
  }
  const std::filesystem::path home = std::filesystem::current_path();
  std::string line;
  int runs = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    unsigned seed = 0;
    std::string dir, script;
    if (!(fields >> seed >> dir) || !(fields >> std::ws) || !std::getline(fields, script)) {
      std::cerr << "tambrix_replay_batch: bad line: " << line << "\n";
      return 2;
    }
    // The same fresh state as a process of its own starts with.
    kit::ResetCore();
    ws = Workspace{};
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    const int status = replay::RunReplay(kSystem, (home / script).string(), "out", true, seed, [] {
      return kit::WriteWav("tone.wav", kit::ScreenTone().samples) ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{
                                                                         "tone.wav"};
    });
    std::ofstream("status") << status << "\n";
    std::filesystem::current_path(home);
    ++runs;
  }
  kit::ResetCore();
  std::printf("tambrix_replay_batch: %d runs\n", runs);
  return 0;
}
