// SPDX-License-Identifier: GPL-3.0-or-later
// The core's state behind the kit operations, shared by the files that
// implement them (kit.cpp, kit_console.cpp, kit_areas.cpp, kit_panel.cpp)
// and by nothing else.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/events.h"
#include "platform/core/frontend.h"
#include "platform/core/keys.h"
#include "platform/core/printf.h"

namespace kit {

constexpr int kFormatBufferSize = 2000;       // TerminalPrint, ConsolePrint
constexpr int kTextBufferSize = 65536;        // DrawTextF
constexpr std::size_t kTypeAheadKeys = 4096;  // keys kept for the next read

// Where the console read stands: no read; a read waits for its line; its
// line was entered (Enter) and the program has not yet taken it. Keys are
// taken in both of the last two: into the line, then ahead for the next.
enum class ReadState { kNone, kWaiting, kEntered };

// A key typed into the console: a Windows-1252 byte, or a key that edits or
// ends the line.
struct TypedKey {
  std::optional<Key> key;
  std::uint8_t ch = 0;
};

struct Core {
  FrontEnd* frontEnd = nullptr;
  bool running = true;
  bool halted = false;  // stopped by the front end: nothing more is written
  std::vector<Area> areas;  // in creation order; the last is current
  std::unique_ptr<Picture> screen;  // the picture copied last
  AreaContent screenContent;        // what it shows, in numbers
  int screenX = 0, screenY = 0;
  std::uint64_t screenRevision = 0;
  EventQueue events;
  Terminal* console = nullptr;
  ConsoleLine line;
  ConsoleEcho echo;  // the line's echo on the console terminal
  ReadState read = ReadState::kNone;
  // Keys typed after Enter answered a read and before the program took the
  // line: they belong to the next read (type-ahead).
  std::deque<TypedKey> typeAhead;
  bool fixedSeed = false;
  unsigned seed = 0;
  int nextEventId = kClickEventId + 1;
  DecimalCommaNotice decimalComma = nullptr;
  LogFailureNotice logFailure = nullptr;
  std::vector<std::string> failedFiles;  // files not written completely, in order
  std::string lastSaved;                 // the picture file written last
  std::uint64_t savedPictures = 0;       // pictures written so far
  int waitingFor = 0;                    // the WaitFor bits of the wait under way
  std::uint64_t waits = 0;               // the waits begun so far
};

Core& State();

// Text of a printf-style call, at most kSize - 1 bytes (longer output is
// cut), with the decimal point whatever the process locale.
template <int kSize>
std::string Format(const char* format, va_list args) {
  std::string text;
  AppendPrintf(text, kSize - 1, format, args);
  return text;
}

// The same, as the Windows-1252 bytes of terminals and pictures (texts in
// plain ASCII, as nearly all are, need no conversion).
template <int kSize>
std::string FormatCp1252(const char* format, va_list args) {
  std::string text = Format<kSize>(format, args);
  return IsAscii(text) ? text : Utf8ToCp1252(text);
}

// A terminal's log that could not be written is recorded, and the system
// told, once.
void CheckLog(const Control& control);
void FlushLogs();

// Copies the area's picture to the screen (kit_areas.cpp).
void CopyToScreen(Area& area);

// Waits through the front end until `done` holds or the run ends.
template <typename Done>
void WaitUntil(int what, Done done) {
  Core& c = State();
  ++c.waits;
  c.waitingFor = what;
  while (c.running && !done()) {
    UpdateScreen();
    FlushLogs();
    if (c.frontEnd == nullptr) {
      c.running = false;
      break;
    }
    c.frontEnd->Wait(what);
  }
  c.waitingFor = 0;
}

}  // namespace kit
