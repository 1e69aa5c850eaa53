// SPDX-License-Identifier: GPL-3.0-or-later
// The kit operations over the core's state: windows, the control panel,
// graphic areas with the screen-update rule, terminals, console reads and the
// event queue.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bmp.h"
#include "platform/core/config.h"
#include "platform/core/console.h"
#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/frontend.h"
#include "platform/core/printf.h"
#include "platform/core/session_record.h"
#include "platform/core/spoken.h"
#include "platform/kit.h"

Window mainWindow;
Form controlPanel;

namespace kit {
namespace {

constexpr int kFormatBufferSize = 2000;   // TerminalPrint, ConsolePrint
constexpr int kTextBufferSize = 65536;    // DrawTextF
constexpr std::size_t kTypeAheadKeys = 4096;  // keys kept for the next read

// A key typed into the console: a Windows-1252 byte, or a key that edits or
// ends the line.
struct TypedKey {
  std::optional<LineKey> key;
  std::uint8_t ch = 0;
};

struct Core {
  FrontEnd* frontEnd = nullptr;
  bool running = true;
  std::vector<Area> areas;  // in creation order; the last is current
  std::unique_ptr<Picture> screen;  // the picture copied last
  int screenX = 0, screenY = 0;
  std::uint64_t screenRevision = 0;
  EventQueue events;
  Terminal* console = nullptr;
  ConsoleLine line;
  ConsoleEcho echo;        // the line's echo on the console terminal
  bool reading = false;    // a read waits for a line
  bool lineReady = false;  // Enter was pressed on the line being read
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

Core& State() {
  static Core core;
  return core;
}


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

// The integer of `key=`, clamped to [lo, hi]; fallback when the key is
// missing or its value is no integer. A percentage ("x=50%") reads as its
// number.
int ConfigInt(const std::vector<std::string_view>& items, std::string_view key, int fallback,
              int lo, int hi) {
  std::optional<std::string_view> v = ConfigFind(items, key);
  if (v && !v->empty() && v->back() == '%') v->remove_suffix(1);
  const std::optional<long long> n = v ? ParseConfigInt(*v) : std::nullopt;
  if (!n) return fallback;
  return static_cast<int>(std::clamp<long long>(*n, lo, hi));
}

// The colour of `key=`: "white", "black" or up to six hexadecimal digits
// RRGGBB; fallback for anything else.
std::uint32_t ConfigColour(const std::vector<std::string_view>& items, std::string_view key,
                           std::uint32_t fallback) {
  const std::optional<std::string_view> found = ConfigFind(items, key);
  if (!found) return fallback;
  std::string v(*found);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v.empty()) return fallback;
  if (v == "white") return 0xFFFFFF;
  if (v == "black") return 0x000000;
  if (v.size() > 6) return fallback;
  std::uint32_t colour = 0;
  for (char c : v) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return fallback;
    colour = colour * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
  }
  return colour;
}

// A terminal's log that could not be written is recorded, and the system
// told, once.
void CheckLog(const Control& control) {
  if (!control.terminal->TakeLogFailure()) return;
  Core& c = State();
  c.failedFiles.push_back(control.place.logfile);
  if (c.logFailure) c.logFailure(control.place.logfile);
}

void FlushLogs() {
  for (Control& control : controlPanel.controls) {
    if (!control.terminal) continue;
    control.terminal->FlushLog();
    CheckLog(control);
  }
}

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

void CopyToScreen(Area& area) {
  Core& c = State();
  if (!area.picture) return;
  if (&area != CurrentArea()) {
    // An earlier area is never drawn into again: the screen takes its
    // picture instead of a copy.
    c.screen = std::move(area.picture);
  } else if (c.screen && c.screen->Width() == area.picture->Width() &&
             c.screen->Height() == area.picture->Height()) {
    // The screen keeps one picture and copies into it: a fresh 2.4 MB buffer
    // per copy costs more in page faults than the copy itself.
    *c.screen = *area.picture;
  } else {
    c.screen = std::make_unique<Picture>(*area.picture);
  }
  c.screenX = area.x;
  c.screenY = area.y;
  ++c.screenRevision;
  area.dirty = false;
}

void ApplyKey(const TypedKey& typed);

// Writes the prompt and waits for a typed line; "" when the line is empty or
// the run ends before one is finished.
std::string ReadLine(const char* prompt) {
  Core& c = State();
  RecordQuestion(prompt);
  ConsolePrint("%s", prompt);
  if (!c.running) {
    RecordAnswer("", false);
    return "";
  }
  c.line.Take();
  TextPlace lineStart;
  if (c.console) {
    c.echo.Begin(*c.console);
    lineStart = c.console->CursorPlace();
    NoteLineBegins(*c.console, lineStart);
  }
  c.reading = true;
  c.lineReady = false;
  // Keys typed ahead go into this line first, up to an Enter that answers it.
  while (!c.typeAhead.empty() && !c.lineReady) {
    const TypedKey typed = c.typeAhead.front();
    c.typeAhead.pop_front();
    ApplyKey(typed);
  }
  WaitUntil(kWaitLine, [&] { return c.lineReady; });
  c.reading = false;
  // The console keeps the line as typed (when the run ended, what was typed
  // of it), whatever part of it the edit showed last.
  std::string text = c.line.Take();
  NoteLineEnded();
  if (c.console) {
    NoteWrite(*c.console, lineStart, true, true);
    c.echo.Commit(*c.console, text);
    NoteWrite(*c.console, c.console->CursorPlace(), true);
  }
  RecordAnswer(text, c.lineReady);
  if (!c.lineReady) return "";
  c.lineReady = false;
  return text;
}

// Applies an edit to the line being read and shows the line when it changed.
template <typename Edit>
void EditLine(Edit edit) {
  Core& c = State();
  if (!ReadPending()) return;
  if (edit(c.line) && c.console) c.echo.Show(*c.console, c.line);
}

// A key into the line being read.
void ApplyKey(const TypedKey& typed) {
  Core& c = State();
  if (!typed.key) {
    EditLine([&](ConsoleLine& line) { return line.Key(typed.ch); });
    return;
  }
  switch (*typed.key) {
    case LineKey::Backspace: return EditLine([](ConsoleLine& line) { return line.Backspace(); });
    case LineKey::Delete: return EditLine([](ConsoleLine& line) { return line.Delete(); });
    case LineKey::Left: return EditLine([](ConsoleLine& line) { return line.Move(CursorMove::Left); });
    case LineKey::Right: return EditLine([](ConsoleLine& line) { return line.Move(CursorMove::Right); });
    case LineKey::Home: return EditLine([](ConsoleLine& line) { return line.Move(CursorMove::Home); });
    case LineKey::End: return EditLine([](ConsoleLine& line) { return line.Move(CursorMove::End); });
    case LineKey::Enter:
      if (ReadPending()) c.lineReady = true;
      return;
  }
}

// A key from a front end: into the line while a read waits for it; kept
// for the next read once the line is entered and the program has not yet
// taken it (the keys of the next answer, typed fast); ignored otherwise.
void TypeKey(const TypedKey& typed) {
  Core& c = State();
  if (ReadPending()) return ApplyKey(typed);
  if (c.reading && c.typeAhead.size() < kTypeAheadKeys) c.typeAhead.push_back(typed);
}

// Draws Windows-1252 text into the current area in its font.
void DrawCp1252(int x, int y, Color colour, std::string_view text) {
  Area* area = CurrentArea();
  if (!area || !area->font) return;
  area->picture->DrawText(x, y, colour, *area->font, text);
  area->dirty = true;
}

}  // namespace

// ---- Form lookups ----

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

// ---- Inspection ----

const Picture* ScreenPicture() { return State().screen.get(); }
int ScreenX() { return State().screenX; }
int ScreenY() { return State().screenY; }
std::uint64_t ScreenRevision() { return State().screenRevision; }
Area* CurrentArea() {
  Core& c = State();
  return c.areas.empty() ? nullptr : &c.areas.back();
}
int AreaCount() { return static_cast<int>(State().areas.size()); }
int HeldPictures() {
  int held = 0;
  for (const Area& area : State().areas) held += area.picture != nullptr;
  return held;
}
bool ReadPending() { return State().reading && !State().lineReady; }
bool IsConsole(const Terminal* terminal) {
  return terminal != nullptr && terminal == State().console;
}
bool AwaitsLine(const Terminal* terminal) { return IsConsole(terminal) && ReadPending(); }
bool WaitSatisfied(int what) {
  if (!State().running) return true;
  if ((what & kWaitLine) && !ReadPending()) return true;
  return (what & kWaitEvent) && PendingEvents() > 0;
}
int PendingEvents() { return State().events.Size(); }

// ---- Input from front ends ----

bool PressButton(Form& form, std::string_view name) {
  Control* control = form.Find(name);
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

bool PostClick(int x, int y) { return State().events.Push(Event{kClickEventId, x, y}); }

void ConsoleKey(std::uint8_t ch) { TypeKey(TypedKey{std::nullopt, ch}); }
void ConsoleBackspace() { ConsoleLineKey(LineKey::Backspace); }
void ConsoleDelete() { ConsoleLineKey(LineKey::Delete); }

void ConsoleMove(CursorMove move) {
  switch (move) {
    case CursorMove::Left: return ConsoleLineKey(LineKey::Left);
    case CursorMove::Right: return ConsoleLineKey(LineKey::Right);
    case CursorMove::Home: return ConsoleLineKey(LineKey::Home);
    case CursorMove::End: return ConsoleLineKey(LineKey::End);
  }
}

void ConsoleEnter() { ConsoleLineKey(LineKey::Enter); }
void ConsoleLineKey(LineKey key) { TypeKey(TypedKey{key, 0}); }
bool ConsoleTakesKeys() { return State().reading; }

void ConsolePaste(std::string_view utf8) {
  // A line break is one byte in UTF-8, never part of another character.
  const std::size_t lineBreak = utf8.find_first_of("\r\n");
  for (char ch : Utf8ToCp1252(utf8.substr(0, lineBreak), 0)) {
    ConsoleKey(static_cast<std::uint8_t>(ch));
  }
  if (lineBreak != std::string_view::npos) ConsoleEnter();
}

void ConsoleType(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t lineBreak = utf8.find_first_of("\r\n", at);
    for (char ch : Utf8ToCp1252(utf8.substr(at, lineBreak - at), 0)) {
      ConsoleKey(static_cast<std::uint8_t>(ch));
    }
    if (lineBreak == std::string_view::npos) break;
    ConsoleEnter();
    // CR LF is one line break.
    at = lineBreak + (utf8.compare(lineBreak, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void ConsoleTypeLine(std::string_view utf8) {
  for (char ch : Utf8ToCp1252(utf8, 0)) ConsoleKey(static_cast<std::uint8_t>(ch));
  ConsoleEnter();
}

void EndRun() { State().running = false; }

void SetFrontEnd(FrontEnd* frontEnd) { State().frontEnd = frontEnd; }

void SetFixedSeed(unsigned seed) {
  State().fixedSeed = true;
  State().seed = seed;
}

void SetDecimalCommaNotice(DecimalCommaNotice notice) { State().decimalComma = notice; }
void SetLogFailureNotice(LogFailureNotice notice) { State().logFailure = notice; }
const std::vector<std::string>& FailedFiles() { return State().failedFiles; }
const std::string& LastSavedPicture() { return State().lastSaved; }
std::uint64_t SavedPictures() { return State().savedPictures; }

void ResetCore() {
  Core& c = State();
  FrontEnd* frontEnd = c.frontEnd;
  bool fixed = c.fixedSeed;
  unsigned seed = c.seed;
  c = Core{};
  ResetRecord();
  ResetSpoken();
  controlPanel.controls.clear();
  mainWindow = Window{};
  c.frontEnd = frontEnd;
  c.fixedSeed = fixed;
  c.seed = seed;
}

void UpdateScreen() {
  Core& c = State();
  for (size_t i = 0; i < c.areas.size(); ++i) {
    Area& area = c.areas[i];
    if (area.dirty) CopyToScreen(area);
    // An earlier area is never drawn into again: its picture is no longer needed.
    if (i + 1 < c.areas.size()) area.picture.reset();
  }
}

}  // namespace kit

using namespace kit;

// ---- The kit operations ----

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
    if (p.kind == PlacedControl::Kind::Button) control.eventId = c.nextEventId++;
    if (p.kind == PlacedControl::Kind::UpDown) control.value = std::to_string(p.start);
    if (p.kind == PlacedControl::Kind::Terminal) {
      // As many columns as the width holds cells of the terminal's font.
      control.font = FindFont(p.font);
      const int cellWidth = control.font ? control.font->CellWidth() : 1;
      control.terminal = std::make_unique<Terminal>(p.width / cellWidth, p.lines, p.scrollback);
      if (!p.logfile.empty()) control.terminal->OpenLog(p.logfile, std::time(nullptr));
      // Every terminal on creation becomes the console: the last one stays it.
      c.console = control.terminal.get();
    }
    form.controls.push_back(std::move(control));
  }
  if (c.frontEnd) c.frontEnd->FormCreated(form);
}

int OpenGraphicArea(const char* config, ...) {
  va_list args;
  va_start(args, config);
  std::string text = Format<kFormatBufferSize>(config, args);
  va_end(args);
  Core& c = State();
  const std::vector<std::string_view> items = ConfigItems(text);
  Area area;
  area.x = ConfigInt(items, "x", 0, -kMaxPictureSide, kMaxPictureSide);
  area.y = ConfigInt(items, "y", 0, -kMaxPictureSide, kMaxPictureSide);
  int width = ConfigInt(items, "xs", 950, 1, kMaxPictureSide);
  int height = ConfigInt(items, "ys", 620, 1, kMaxPictureSide);
  std::uint32_t background = ConfigColour(items, "backgroundcolor", 0xFFFFFF);
  area.picture = std::make_unique<Picture>(width, height, background);
  // The small font: the matrix programs' columns are laid out for its cells.
  area.font = FindFont("6x13");
  c.areas.push_back(std::move(area));
  // A new area reaches the screen at once, blank; areas drawn into before
  // it follow at the next wait.
  CopyToScreen(c.areas.back());
  return static_cast<int>(c.areas.size());
}

Color MakeColor(unsigned red, unsigned green, unsigned blue) {
  return (red % 256) * 65536 + (green % 256) * 256 + (blue % 256);
}

void MoveTo(int x, int y) {
  if (Area* area = CurrentArea()) {
    area->penX = x;
    area->penY = y;
  }
}

void LineTo(int x, int y, Color colour) {
  Area* area = CurrentArea();
  if (!area) return;
  area->picture->DrawLine(area->penX, area->penY, x, y, colour);
  area->penX = x;
  area->penY = y;
  area->dirty = true;
}

void DrawLine(int x1, int y1, int x2, int y2, Color colour) {
  Area* area = CurrentArea();
  if (!area) return;
  area->picture->DrawLine(x1, y1, x2, y2, colour);
  area->dirty = true;
}

void SetFont(const char* name) {
  Area* area = CurrentArea();
  if (!area || !name) return;
  if (const BitmapFont* font = FindFont(name)) area->font = font;
}

void DrawText(int x, int y, Color colour, const char* text) {
  if (text) DrawCp1252(x, y, colour, Utf8ToCp1252(text));
}

void DrawTextF(int x, int y, Color colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCp1252<kTextBufferSize>(format, args);
  va_end(args);
  DrawCp1252(x, y, colour, text);
}

bool SavePicture(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string name = Format<kFormatBufferSize>(format, args);
  va_end(args);
  Area* area = CurrentArea();
  if (!area) return false;
  // After the window was closed the program runs on with default answers:
  // its picture would replace that of the last complete run.
  if (!State().running) return true;
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == "bmp" && WriteBmp(name, *area->picture)) {
    State().lastSaved = name;
    ++State().savedPictures;
    return true;
  }
  State().failedFiles.push_back(name);
  return false;
}

int TerminalPrint(Form& form, const char* name, const char* format, ...) {
  Control* control = name ? form.Find(name) : nullptr;
  if (!control || !control->terminal) return 0;
  va_list args;
  va_start(args, format);
  const std::string text = FormatCp1252<kFormatBufferSize>(format, args);
  va_end(args);
  NoteWrite(*control->terminal, control->terminal->CursorPlace());
  control->terminal->Write(text);
  CheckLog(*control);
  return 1;
}

void ConsolePrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatCp1252<kFormatBufferSize>(format, args);
  va_end(args);
  if (Terminal* console = State().console) {
    NoteWrite(*console, console->CursorPlace());
    console->Write(text);
  }
}

void FocusConsole() {
  if (State().frontEnd) State().frontEnd->ConsoleFocused();
}

int ReadInt(const char* prompt, int fallback) {
  std::string text = ReadLine(prompt);
  return text.empty() ? fallback : ParseIntC(text);
}

double ReadReal(const char* prompt, double fallback) {
  std::string text = ReadLine(prompt);
  if (text.empty()) return fallback;
  const double value = ParseRealC(text);
  if (State().decimalComma && StopsAtDecimalComma(text)) State().decimalComma(text, value);
  return value;
}

int WaitEvent() {
  Core& c = State();
  // No read follows before this event: keys typed ahead answer nothing.
  c.typeAhead.clear();
  WaitUntil(kWaitEvent, [&] { return !c.events.Empty(); });
  if (!c.running) return 0;
  Event e = c.events.Pop();
  if (e.id == kClickEventId) {
    mainWindow.mouseX = e.mouseX;
    mainWindow.mouseY = e.mouseY;
  }
  return e.id;
}

bool ProgramRunning() { return State().running; }

namespace kit {
int WaitingFor() { return State().waitingFor; }
const ConsoleLine& TypedLine() { return State().line; }
std::uint64_t WaitNumber() { return State().waits; }
}  // namespace kit

bool IsControlEvent(Form& form, int event, const char* name) {
  Control* control = name ? form.Find(name) : nullptr;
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

void SeedRandom() {
  Core& c = State();
  std::srand(c.fixedSeed ? c.seed : static_cast<unsigned>(std::time(nullptr)));
}
