// SPDX-License-Identifier: GPL-3.0-or-later
// The core's state behind the kit operations, and what front ends use to feed
// it and to show it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/area_content.h"
#include "platform/core/console.h"
#include "platform/core/events.h"
#include "platform/core/keys.h"
#include "platform/core/layout.h"
#include "platform/core/picture.h"
#include "platform/core/terminal.h"

namespace kit {

class BitmapFont;

struct Window {
  std::string title;
  int centreXPercent = 50, centreYPercent = 50;  // placement on the screen
  int width = 1050, height = 900;
  std::uint32_t background = 0xE0E0E0;
  bool open = false;
  int mouseX = 0, mouseY = 0;  // position of the last click handed out
};

struct Control {
  PlacedControl place;
  int eventId = 0;                     // buttons; 0 for others
  std::string value;                   // up-down field text (UTF-8, as typed)
  std::unique_ptr<Terminal> terminal;  // terminals only
  const BitmapFont* font = nullptr;    // terminals: the font of their cells
};

struct Form {
  std::vector<Control> controls;  // in layout order
  Control* Find(std::string_view name);
  Terminal* FindTerminal(std::string_view name);
};

// A graphic area: its place in the window and its picture. Areas other than
// the current one are never drawn into again; their picture is released once
// the screen has its last copy.
struct Area {
  int x = 0, y = 0;
  std::unique_ptr<Picture> picture;
  AreaContent content;  // what the picture shows, in numbers
  bool dirty = false;  // drawn into since the last copy to the screen
  const BitmapFont* font = nullptr;
  int penX = 0, penY = 0;
};

constexpr int kClickEventId = 1;  // the main window's left-click event

// ---- Inspection (front ends, replay output, tests) ----
// The picture the screen shows (the area copied last) and its place; nullptr
// before any area exists. ScreenRevision counts the copies.
const Picture* ScreenPicture();
int ScreenX();
int ScreenY();
std::uint64_t ScreenRevision();
// The current graphic area (target of drawing), or nullptr.
Area* CurrentArea();
int AreaCount();
// The areas whose picture is still held: the current one, and an earlier one
// only until the screen has its last copy.
int HeldPictures();
bool ReadPending();    // a console read waits for a line
// The line being typed while a read waits (empty otherwise).
const ConsoleLine& TypedLine();
// True while a read waits for a line typed into this terminal (the
// console): its caret shows.
bool AwaitsLine(const Terminal* terminal);
// True when a wait for `what` (WaitFor bits) is over: the core has a typed
// line or an event, or the run is ending.
bool WaitSatisfied(int what);
// True for the console terminal: the one where prompts appear and answers
// are typed (the last terminal the form created).
bool IsConsole(const Terminal* terminal);
int PendingEvents();
// The wait under way: its WaitFor bits (0 while the system does not wait),
// and a number that is new with each wait.
int WaitingFor();
std::uint64_t WaitNumber();
// The files of this run that could not be written completely (a log, a
// picture), in the order the failures happened.
const std::vector<std::string>& FailedFiles();
// The file the last successful SavePicture wrote, as it was named, and how
// many pictures were written so far (a window shows where the picture went).
const std::string& LastSavedPicture();
std::uint64_t SavedPictures();

// ---- Input from front ends ----
// Queues the event of the named control (a pressed button); false when the
// queue is full or there is no such button.
bool PressButton(Form& form, std::string_view name);
// Sets the text of an up-down control's field.
void SetControlText(Form& form, std::string_view name, std::string_view text);
// Steps an up-down control's number by one toward `delta`'s sign within its
// range, as its arrows do; returns the field's new text ("" for no such
// control).
std::string StepControl(Form& form, std::string_view name, int delta);
// Queues the window's click event at client pixel (x, y).
bool PostClick(int x, int y);
// Keys typed into the console: they edit the line while a read waits for it.
// Keys typed after Enter answered a read, before the program took the line,
// are kept (up to 4096) and go into the next read's line in order, an Enter
// among them answering it; a wait for an event drops them. Other keys are
// ignored.
// An editing key (Backspace and Delete: the character before and at the
// cursor; Left, Right, Home, End: the cursor) or Enter; other keys do
// nothing here.
void ConsoleKey(Key key);
// Typed UTF-8 text (keys, an on-screen keyboard's, an input method's): key
// by key, characters outside Windows-1252 dropped, each line break (LF, CR
// or CR LF) an Enter.
void ConsoleType(std::string_view utf8);
// Pasted UTF-8 text, typed key by key up to its first line break, which
// enters the line; the text after it is dropped.
void ConsolePaste(std::string_view utf8);
// A whole UTF-8 line, typed key by key, then Enter (a line break inside it
// is a control character, which the line refuses).
void ConsoleTypeLine(std::string_view utf8);
// True while keys typed into the console are taken: a read waits for its
// line, or its line was entered and the program has not yet taken it. A
// front end sends the answer's keys to the console then, wherever the focus
// is.
bool ConsoleTakesKeys();
// The user closed the main window (or the script ended): the run ends.
// Every wait returns at once, reads give their defaults, and the running
// program finishes.
void EndRun();
// The run stops short (a replay script that cannot go on): as EndRun, and
// nothing more is written to the terminals, their logs or the picture file.
void Halt();
bool Halted();

// ---- Set-up ----
// Every SeedRandom uses `seed` instead of the clock.
void SetFixedSeed(unsigned seed);
// Called by ReadReal with the answer (Windows-1252) and the value read when
// the number stopped at a decimal comma; the system tells the user.
using DecimalCommaNotice = void (*)(std::string_view answer, double value);
void SetDecimalCommaNotice(DecimalCommaNotice notice);
// Called once when a terminal's log file could not be written (it is then cut
// back to its last complete row and no longer written); the system tells the
// user.
using LogFailureNotice = void (*)(std::string_view logfile);
void SetLogFailureNotice(LogFailureNotice notice);
// Forgets all windows, areas, terminals and queues (tests run the system
// more than once in one process).
void ResetCore();
// Brings the screen up to date: areas drawn into since their last copy are
// copied. Called before every wait.
void UpdateScreen();

}  // namespace kit
