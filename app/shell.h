// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: start-up, program menu, event loop and dispatcher.
#pragma once

#include <string>
#include <string_view>

// The main routine: builds the window, shows the menu and the start-up
// figure, and runs the event loop until the user ends the run.
void TambrixMain();

// Opens a fresh graphic area and writes the program menu into it.
void ShowProgramMenu();

// What the drawing area on screen shows, in words (UTF-8): the menu, and
// each run drawn into it with its title and short results, then what it drew
// (DrawingLines), a line each.
std::string AreaDescription();

// Program n's title as its menu line names it (after "n = "); empty for a
// number that selects nothing.
std::string_view ProgramTitle(int n);

// The world point that a click at window pixel (mx, my) reads out, as term4
// shows it after its name: "(1.00/2.00)" in the scale of the last program.
std::string PointAt(int mx, int my);

// Runs the program chosen by ws.programNumber to its end.
void RunSelectedProgram();

// The layout of the control panel and the configuration strings.
extern const char* const kMainWindowConfig;
extern const char* const kGraphicAreaConfig;
// The graphic area's size, as its configuration string gives it.
extern const int kGraphicAreaWidth;
extern const int kGraphicAreaHeight;
extern const char* const kPanelLayout;
