// The application shell: start-up, program menu, event loop and dispatcher.
#pragma once

#include "platform/replay/replay.h"

// The main routine: builds the window, shows the menu and the start-up
// figure, and runs the event loop until the user ends the run.
void TambrixMain();

// Opens a fresh graphic area and writes the program menu into it.
void ShowProgramMenu();

// Runs the program chosen by ws.programNumber to its end.
void RunSelectedProgram();

// The system as the replay runs it: the main routine, the controls that the
// script's actions press, and the size of the drawing area.
extern const replay::System kReplaySystem;

// The layout of the control panel and the configuration strings.
extern const char* const kMainWindowConfig;
extern const char* const kGraphicAreaConfig;
extern const char* const kPanelLayout;
