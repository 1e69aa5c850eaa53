// SPDX-License-Identifier: GPL-3.0-or-later
// The replay front end and the writer of the screen state.
#include "platform/replay/replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/core/bmp.h"
#include "platform/core/core.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"

namespace replay {

// `next_` lives on between calls, so each wait goes on where the last one stopped. A single call
// may take several lines: while only a typed line is awaited, actions are carried out until a
// typed line comes.
void ReplayFrontEnd::Wait(int what) {
  for (;;) {
    // `next_` stays at the end, so any further wait ends the run again instead of reading past the
    // lines.
    if (next_ >= script_.lines.size()) {
      kit::EndRun();  // the end of the script closes the window
      return;
    }
    const ScriptLine& line = script_.lines[next_++];
    switch (line.kind) {
      case ScriptLine::Kind::Typed:
        // `what` is a set of bits: a wait for a line and an event together takes a typed line as
        // well.
        if (!(what & kit::kWaitLine)) {
          // The line carries its own number because comments are dropped from the script, so
          // `next_` does not match the place in the file.
          error_ = "line " + std::to_string(line.number) +
                   ": typed line, but the system waits for a button or a click";
          kit::Halt();
          return;
        }
        kit::ConsoleTypeLine(line.text);
        return;
      case ScriptLine::Kind::Start:
        // The selector text goes in before the press, so that it is in place when the start button
        // acts.
        kit::SetControlText(controlPanel, controls_.selector, line.text);
        kit::PressButton(controlPanel, controls_.start);
        break;
      case ScriptLine::Kind::Clear:
        kit::PressButton(controlPanel, controls_.clear);
        break;
      case ScriptLine::Kind::Ende:
        kit::PressButton(controlPanel, controls_.ende);
        break;
      case ScriptLine::Kind::Click:
        kit::PostClick(line.x, line.y);
        break;
      case ScriptLine::Kind::Close:
        kit::EndRun();
        return;
    }
    // An action answers a wait for an event; during a read it is queued and
    // the next line is taken.
    if (what & kit::kWaitEvent) return;
  }
}

std::vector<std::string> WriteScreenState(kit::Form& form, const std::string& dir, int blankWidth,
                                          int blankHeight) {
  std::vector<std::string> failed;
  for (const kit::Control& control : form.controls) {
    const kit::Terminal* terminal = control.terminal.get();
    if (!terminal) continue;
    const std::string path = (std::filesystem::path(dir) / (control.place.name + ".txt")).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kit::TerminalText(*terminal) << '\n';
    // Closing flushes what is still buffered, so the test below also catches a disk that filled up
    // at the last moment. A file that could not be opened fails the same test.
    out.close();
    if (!out) failed.push_back(path);
  }
  const std::string bmp = (std::filesystem::path(dir) / "screen.bmp").string();
  const kit::Picture* screen = kit::ScreenPicture();
  // Without a screen picture a white one of the given size is written, so screen.bmp is attempted
  // in either case.
  const bool written = screen ? kit::WriteBmp(bmp, *screen)
                              : kit::WriteBmp(bmp, kit::Picture(blankWidth, blankHeight, 0xFFFFFF));
  if (!written) failed.push_back(bmp);
  return failed;
}

int RunReplay(const kit::SystemDescription& system, const std::string& scriptPath,
              const std::string& outDir, bool haveSeed, unsigned seed, const AfterRun& afterRun) {
  std::string text;
  if (scriptPath == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
      std::cerr << "tambrix: cannot read script " << scriptPath << "\n";
      return 2;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The whole script is parsed before the output directory is made or the system starts, so a
  // malformed last line stops the run before its first action.
  Script script = ParseScript(text);
  std::string name = scriptPath == "-" ? "stdin" : scriptPath;
  if (!script.error.empty()) {
    std::cerr << "tambrix: " << name << ": " << script.error << "\n";
    return 3;
  }
  std::error_code ec;
  // With `ec` a failure does not throw. The check that follows decides instead, and it also
  // accepts a directory that was already there.
  std::filesystem::create_directories(outDir, ec);
  if (!std::filesystem::is_directory(outDir)) {
    std::cerr << "tambrix: cannot create output directory " << outDir << "\n";
    return 2;
  }

  // The front end is a local object, registered only around the run and taken out again before it
  // goes away. The seed must be set before main() starts drawing numbers.
  ReplayFrontEnd frontEnd(std::move(script), system.controls);
  kit::SetFrontEnd(&frontEnd);
  if (haveSeed) kit::SetFixedSeed(seed);
  system.main();
  kit::SetFrontEnd(nullptr);
  // A script error returns before the screen state is written and before `afterRun` is called, so
  // status 3 goes ahead of status 4.
  if (!frontEnd.Error().empty()) {
    std::cerr << "tambrix: " << name << ": " << frontEnd.Error() << "\n";
    return 3;
  }
  // The files the run itself wrote, then those of DIR: a batch job must never
  // take an incomplete file for a result.
  std::vector<std::string> failed = kit::FailedFiles();
  for (std::string& path :
       WriteScreenState(controlPanel, outDir, system.areaWidth, system.areaHeight)) {
    failed.push_back(std::move(path));
  }
  if (afterRun) {
    for (std::string& path : afterRun()) failed.push_back(std::move(path));
  }
  for (size_t i = 0; i < failed.size(); ++i) {
    // Looks for the same path among the earlier entries: of a, b, a the second a is skipped. Paths
    // are compared as text, so two spellings of one file are both named.
    if (std::find(failed.begin(), failed.begin() + static_cast<long>(i), failed[i]) !=
        failed.begin() + static_cast<long>(i)) {
      continue;  // named once
    }
    std::cerr << "tambrix: " << failed[i] << " could not be written completely\n";
  }
  return failed.empty() ? 0 : 4;
}

}  // namespace replay
