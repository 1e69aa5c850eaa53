// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, the control panel with its terminals, and the event queue:
// what the system opens, prints and waits for, and what front ends press.
#include <ctime>
#include <string>
#include <string_view>

#include "platform/core/config.h"
#include "platform/core/convert.h"
#include "platform/core/bmp.h"
#include "platform/core/font.h"
#include "platform/core/kit_state.h"
#include "platform/core/spoken.h"
#include "platform/kit.h"

// Configuration text becomes a window and a panel of controls, and what the user presses comes
// back to the system as numbered events. CreateForm gives each button an id; PressButton and
// PostClick queue that id or the click's, WaitEvent takes it out, and IsControlEvent and
// IsClickEvent tell what it was. Up-down controls queue nothing: their value is kept as text and
// parsed when ControlValue asks. The last terminal created also serves as the console.
Window mainWindow;
Form controlPanel;

namespace kit {

// The first control wins when names repeat. The pointer goes into the vector, so it holds only
// until CreateForm fills the form again.
Control* Form::Find(std::string_view name) {
  for (Control& control : controls) {
    if (control.place.name == name) return &control;
  }
  return nullptr;
}

Terminal* Form::FindTerminal(std::string_view name) {
  Control* control = Find(name);
  return control ? control->terminal.get() : nullptr;
}

int PendingEvents() { return State().events.Size(); }

bool WaitSatisfied(int what) {
  // An ended run satisfies every wait, so no caller stays blocked on input that will not come.
  if (!State().running) return true;
  if ((what & kWaitLine) && !ReadPending()) return true;
  return (what & kWaitEvent) && PendingEvents() > 0;
}

bool PressButton(Form& form, std::string_view name) {
  Control* control = form.Find(name);
  // Id 0 marks a control that is no button; it must never reach the queue, as WaitEvent returns 0
  // for an ended run.
  if (!control || control->eventId == 0) return false;
  return State().events.Push(Event{control->eventId, 0, 0});
}

void SetControlText(Form& form, std::string_view name, std::string_view text) {
  if (Control* control = form.Find(name)) control->value = std::string(text);
}

std::string StepControl(Form& form, std::string_view name, int delta) {
  Control* control = form.Find(name);
  if (!control || control->place.kind != PlacedControl::Kind::UpDown) return {};
  const PlacedControl& p = control->place;
  control->value = std::to_string(StepUpDown(control->value, p.min, p.max, delta));
  return control->value;
}

// The position travels with the event and reaches the window only when WaitEvent takes it out, so
// clicks queued behind it do not disturb it.
bool PostClick(int x, int y) { return State().events.Push(Event{kClickEventId, x, y}); }

}  // namespace kit

using namespace kit;

void OpenMainWindow(Window& window, const char* config, ...) {
  va_list args;
  va_start(args, config);
  std::string text = Format<kFormatBufferSize>(config, args);
  va_end(args);
  window = Window{};
  const std::vector<std::string_view> items = ConfigItems(text);
  window.title = std::string(items.front());  // the first item, taken literally
  window.centreXPercent = ConfigInt(items, "x", 50, 0, 100);
  window.centreYPercent = ConfigInt(items, "y", 50, 0, 100);
  window.width = ConfigInt(items, "xs", 1050, 100, 8192);
  window.height = ConfigInt(items, "ys", 900, 100, 8192);
  window.background = ConfigColour(items, "bgcolor", 0xE0E0E0);
  window.open = true;
  // Pictures of a run that was killed while saving may have left their
  // temporary files in the working directory.
  RemoveStaleTemporaryFiles(".");
  if (State().frontEnd) State().frontEnd->WindowOpened(window);
}

void CloseWindow(Window& window) {
  // Comes before the open test, so the logs are flushed even when the window is already closed.
  FlushLogs();
  if (!window.open) return;
  window.open = false;
  if (State().frontEnd) State().frontEnd->WindowClosed(window);
}

void CreateForm(Form& form, const char* layout) {
  Core& c = State();
  form.controls.clear();
  int panelWidth = mainWindow.open ? mainWindow.width : 1050;
  for (PlacedControl& place : LayoutForm(layout, panelWidth)) {
    Control control;
    control.place = std::move(place);
    const PlacedControl& p = control.place;
    // The counter is not restarted here, so an event left from an earlier form matches no button
    // of this one.
    if (p.kind == PlacedControl::Kind::Button) control.eventId = c.nextEventId++;
    if (p.kind == PlacedControl::Kind::UpDown) control.value = std::to_string(p.start);
    if (p.kind == PlacedControl::Kind::Terminal) {
      // As many columns as the width holds cells of the terminal's font.
      control.font = FindFont(p.font);
      // Without a font the cell counts as 1 pixel, which avoids a division by zero. A width of 600
      // with cells of 6 gives 100 columns.
      const int cellWidth = control.font ? control.font->CellWidth() : 1;
      control.terminal = std::make_unique<Terminal>(p.width / cellWidth, p.lines, p.scrollback);
      if (!p.logfile.empty()) control.terminal->OpenLog(p.logfile, std::time(nullptr));
      // Every terminal on creation becomes the console: the last one stays it.
      c.console = control.terminal.get();
    }
    // The terminal lives on the heap, so the console pointer stays valid while the control moves
    // and the vector grows.
    form.controls.push_back(std::move(control));
  }
  if (c.frontEnd) c.frontEnd->FormCreated(form);
}

int TerminalPrint(Form& form, const char* name, const char* format, ...) {
  Control* control = name ? form.Find(name) : nullptr;
  if (!control || !control->terminal || State().halted) return 0;
  va_list args;
  va_start(args, format);
  const std::string text = FormatCp1252<kFormatBufferSize>(format, args);
  va_end(args);
  // Noted before the write, while the cursor still stands where the new text begins.
  NoteWrite(*control->terminal, control->terminal->CursorPlace());
  control->terminal->Write(text);
  CheckLog(*control);
  return 1;
}

int WaitEvent() {
  Core& c = State();
  // No read follows before this event: keys typed ahead answer nothing.
  c.typeAhead.clear();
  WaitUntil(kWaitEvent, [&] { return !c.events.Empty(); });
  // The wait also returns when the run ends, perhaps with an empty queue, so this test must
  // precede Pop.
  if (!c.running) return 0;
  Event e = c.events.Pop();
  // Button events carry 0, 0 and would wipe out the last click's position.
  if (e.id == kClickEventId) {
    mainWindow.mouseX = e.mouseX;
    mainWindow.mouseY = e.mouseY;
  }
  return e.id;
}

bool IsControlEvent(Form& form, int event, const char* name) {
  Control* control = name ? form.Find(name) : nullptr;
  // Without the test for 0, the 0 of an ended run would match any control that has no id.
  return control && control->eventId != 0 && control->eventId == event;
}

bool IsClickEvent(Window& window, int event) {
  return window.open && event == kClickEventId;
}

int ControlValue(Form& form, const char* name) {
  Control* control = name ? form.Find(name) : nullptr;
  if (!control || control->place.kind != PlacedControl::Kind::UpDown) return 0;
  return TruncToInt(ParseRealC(control->value));
}

int MouseX(Window& window) { return window.mouseX; }
int MouseY(Window& window) { return window.mouseY; }
