// SPDX-License-Identifier: GPL-3.0-or-later
// The kit: the operations the system draws, prints and asks through, under the
// system's own names. Implemented by the platform core; front ends only feed it.
#pragma once

#include <cstdint>
#include <cstdlib>

#define KIT_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

namespace kit {
struct Window;
struct Form;
}  // namespace kit

using Window = kit::Window;
using Form = kit::Form;
using Color = std::uint32_t;

// The program-wide objects: the main window and its control panel. Both exist
// for the whole run; OpenMainWindow and CreateForm fill them.
extern Window mainWindow;
extern Form controlPanel;

void OpenMainWindow(Window& window, const char* config, ...) KIT_PRINTF(2, 3);
void CloseWindow(Window& window);
void CreateForm(Form& form, const char* layout);

// A new graphic area, cleared to its background, target of all later drawing.
int OpenGraphicArea(const char* config, ...) KIT_PRINTF(1, 2);

Color MakeColor(unsigned red, unsigned green, unsigned blue);
void MoveTo(int x, int y);
void LineTo(int x, int y, Color colour);
void DrawLine(int x1, int y1, int x2, int y2, Color colour);
void SetFont(const char* name);
void DrawText(int x, int y, Color colour, const char* text);
void DrawTextF(int x, int y, Color colour, const char* format, ...) KIT_PRINTF(4, 5);
// False when the picture could not be written (only ".bmp" is known). After
// the run has ended nothing is written, and that is no failure.
bool SavePicture(const char* format, ...) KIT_PRINTF(1, 2);

// 1 when `name` is a terminal of the form (and the text was appended), else 0.
int TerminalPrint(Form& form, const char* name, const char* format, ...) KIT_PRINTF(3, 4);
void ConsolePrint(const char* format, ...) KIT_PRINTF(1, 2);
void FocusConsole();
int ReadInt(const char* prompt, int fallback);
double ReadReal(const char* prompt, double fallback);

// The oldest pending event id, waiting while none is pending; 0 once the run
// is ending.
int WaitEvent();
bool ProgramRunning();
bool IsControlEvent(Form& form, int event, const char* name);
// True when the event is the window's left-click event.
bool IsClickEvent(Window& window, int event);
int ControlValue(Form& form, const char* name);
int MouseX(Window& window);
int MouseY(Window& window);
void SeedRandom();
// rand() is the standard library's generator.
using std::rand;
