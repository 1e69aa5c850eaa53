// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end. The panel's controls are HTML elements placed where the
// layout engine put them (the page's modules in ui/); the terminals and the
// drawing area are canvases filled with the core's pictures, each with its
// text in the page for screen readers and an announcement of what was
// written. Where keys go, the Tab order, the cross-hair, the status line and
// what a press on a terminal does are the core's rules, asked here. Waiting
// yields to the browser (ASYNCIFY) on a promise that the page resolves once
// its input gave the core what the wait needs: nothing runs in between.
#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/bmp.h"
#include "platform/core/core.h"
#include "platform/core/cross_hair.h"
#include "platform/core/document.h"
#include "platform/core/keyboard.h"
#include "platform/core/layout.h"
#include "platform/core/png.h"
#include "platform/core/spoken.h"
#include "platform/core/spoken_form.h"
#include "platform/core/status_line.h"
#include "platform/core/terminal_display.h"
#include "platform/core/terminal_text.h"
#include "platform/core/text_follower.h"
#include "platform/core/tone.h"
#include "platform/kit.h"

// The page's side; pixels are RGBA bytes in the module's memory.
EM_JS(void, ui_open_window, (const char* title, int width, int height, int background), {
  tambrixUi.openWindow(UTF8ToString(title), width, height, background);
});
EM_JS(void, ui_add_control, (int index, int kind, const char* name, const char* text, int x, int y,
                             int width, int height, int min, int max, const char* value,
                             int cellHeight, int logged, int console),
      {
        tambrixUi.addControl(index, kind, UTF8ToString(name), UTF8ToString(text), x, y, width,
                             height, min, max, UTF8ToString(value), cellHeight, logged != 0,
                             console != 0);
      });
EM_JS(void, ui_form_done, (const char* order), { tambrixUi.formDone(UTF8ToString(order)); });
EM_JS(void, ui_draw_terminal, (int index, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawTerminal(index, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_terminal_edit, (int index, int at, int removed, const char* added), {
  tambrixUi.terminalEdit(index, at, removed, UTF8ToString(added));
});
EM_JS(void, ui_draw_area, (int x, int y, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawArea(x, y, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_area_description, (const char* text), {
  tambrixUi.areaDescription(UTF8ToString(text));
});
EM_JS(void, ui_spoken, (const char* text), { tambrixUi.spoken(UTF8ToString(text)); });
EM_JS(void, ui_state, (int reading, int asks, double status, const char* statusText, int waits), {
  tambrixUi.state(reading != 0, asks != 0, status, UTF8ToString(statusText), waits);
});
EM_JS(void, ui_focus_console, (), { tambrixUi.focusConsole(); });
EM_JS(void, ui_closed, (), { tambrixUi.closed(); });
// Resolves once the page's input satisfied the wait (or the run ends).
EM_ASYNC_JS(void, ui_wait, (), { await tambrixUi.nextInput(); });
// Lets the browser run what waits before going on (a task of its own).
EM_ASYNC_JS(void, ui_yield, (), { await new Promise((resolve) => setTimeout(resolve, 0)); });

namespace web {

namespace {

struct TerminalView {
  int control;  // index in the form
  kit::TerminalDisplay display;
  std::vector<std::uint8_t> rgba;
  kit::TextFollower reader;  // what the page's text for readers holds
};

const kit::SystemDescription* system = nullptr;
kit::Form* form = nullptr;
std::vector<TerminalView> views;
kit::CrossHair crossHair;
std::uint32_t background = 0xE0E0E0;  // the window's, beside a terminal's empty bar
std::uint64_t screenRevision = 0;
const void* screenPixels = nullptr;
std::vector<std::uint8_t> areaRgba;
std::string areaText;             // the area's description the page holds
std::string text;                 // the last string handed to the page
std::vector<std::uint8_t> file;   // the last file made for a download
kit::Tone tone;                   // the tone made last
int waits = 0;                    // the waits for the user so far
int waitingFor = 0;               // the WaitFor bits of the wait under way, or 0

void ToRgba(const kit::Picture& picture, std::vector<std::uint8_t>& rgba) {
  const auto& pixels = picture.Pixels();
  rgba.resize(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgba[i * 4] = static_cast<std::uint8_t>(pixels[i] >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(pixels[i]);
    rgba[i * 4 + 3] = 255;
  }
}

// Hands the page the terminal's picture when it no longer shows it.
void Draw(TerminalView& v) {
  const bool caret = kit::AwaitsLine(&v.display.Model());
  if (!v.display.Stale(caret)) return;
  kit::TerminalColours colours;
  colours.window = background;
  const kit::Picture& picture = v.display.Render(colours, caret);
  ToRgba(picture, v.rgba);
  ui_draw_terminal(v.control, v.rgba.data(), picture.Width(), picture.Height());
}

// Hands the page what changed in the terminal's text for readers (its
// spoken form), as the core's follower tells it.
void Text(TerminalView& v) {
  const kit::Terminal& t = v.display.Model();
  const std::string now = kit::ReaderText(t, *system);
  for (const kit::TextEdit& edit : v.reader.Follow(t, now)) {
    ui_terminal_edit(v.control, edit.at, edit.removedUnits, edit.added.c_str());
  }
}

// What a screen reader is to say of the text written since the last look,
// in the order written, as the system's voices ask.
void Speak() {
  if (!form || !system) return;
  const std::string said = kit::TakeAnnouncement(*form, *system);
  if (!said.empty()) ui_spoken(said.c_str());
}

// Shows what changed in the core since the last look.
void Show() {
  for (TerminalView& v : views) {
    v.display.Follow();
    Draw(v);
    Text(v);
  }
  const kit::Picture* screen = kit::ScreenPicture();
  if (screen && (kit::ScreenRevision() != screenRevision ||
                 screen->Pixels().data() != screenPixels)) {
    screenRevision = kit::ScreenRevision();
    screenPixels = screen->Pixels().data();
    ToRgba(*screen, areaRgba);
    ui_draw_area(kit::ScreenX(), kit::ScreenY(), areaRgba.data(), screen->Width(),
                 screen->Height());
  }
  if (system && system->areaDescription) {
    std::string description = kit::SpokenPiece(system->areaDescription(), 0, {}, *system);
    if (description != areaText) {
      areaText = std::move(description);
      ui_area_description(areaText.c_str());
    }
  }
  Speak();
  bool asks = false;
  for (TerminalView& v : views) asks = asks || kit::AnswerAwaited(v.display.Model());
  // The page has no folder: files go by the names the system gives them.
  const kit::StatusLine status =
      form && system ? kit::Status(*form, system->texts, false) : kit::StatusLine{};
  ui_state(kit::ConsoleTakesKeys() ? 1 : 0, asks ? 1 : 0, static_cast<double>(status.revision),
           status.text.c_str(), waits);
}

TerminalView* ViewOf(int control) {
  for (TerminalView& v : views) {
    if (v.control == control) return &v;
  }
  return nullptr;
}

// Typed into the console: the line being answered comes into view.
void ShowAnswer() {
  for (TerminalView& v : views) {
    if (kit::IsConsole(&v.display.Model())) v.display.ScrollToEnd();
  }
  Show();
}

}  // namespace

WebFrontEnd::WebFrontEnd(const kit::SystemDescription& described) { system = &described; }

void WebFrontEnd::WindowOpened(kit::Window& window) {
  background = window.background;
  ui_open_window(window.title.c_str(), window.width, window.height,
                 static_cast<int>(window.background));
}

void WebFrontEnd::FormCreated(kit::Form& created) {
  form = &created;
  views.clear();
  views.reserve(created.controls.size());
  for (std::size_t i = 0; i < created.controls.size(); ++i) {
    kit::Control& control = created.controls[i];
    const kit::PlacedControl& p = control.place;
    int width = p.width;
    int height = p.height;
    int cellHeight = 0;
    if (p.kind == kit::PlacedControl::Kind::Terminal && control.terminal && control.font) {
      views.push_back(TerminalView{static_cast<int>(i),
                                   kit::TerminalDisplay(*control.terminal, control.font,
                                                        p.scrollback > 0, system->texts[kit::Text::newOutput]),
                                   {},
                                   {}});
      width = views.back().display.Width();
      height = views.back().display.Height();
      cellHeight = views.back().display.CellHeight();
    }
    ui_add_control(static_cast<int>(i), static_cast<int>(p.kind), p.name.c_str(),
                   p.text.c_str(), p.x, p.y, width, height, p.min, p.max, control.value.c_str(),
                   cellHeight, p.logfile.empty() ? 0 : 1,
                   kit::IsConsole(control.terminal.get()) ? 1 : 0);
  }
  std::string order;
  for (int stop : kit::FocusOrder(created, *system)) {
    order += (order.empty() ? "" : ",") + std::to_string(stop);
  }
  ui_form_done(order.c_str());
}

void WebFrontEnd::Wait(int what) {
  ++waits;
  waitingFor = what;
  // The start-up (with its figure) and its first picture on screen are two
  // tasks, so that neither holds the browser long.
  if (waits == 1) ui_yield();
  for (;;) {
    Show();
    if (kit::WaitSatisfied(what)) break;
    ui_wait();
  }
  waitingFor = 0;
}

void WebFrontEnd::ConsoleFocused() { ui_focus_console(); }
void WebFrontEnd::WindowClosed(kit::Window&) { ui_closed(); }

void WebFrontEnd::Finish() {
  Show();
  ui_closed();
}

}  // namespace web

// ---- Called by the page ----
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_set_control_text(const char* name, const char* value) {
  if (web::form) kit::SetControlText(*web::form, name, value);
}

// Steps the up-down control as its arrows do; returns the new text.
EMSCRIPTEN_KEEPALIVE const char* web_step(const char* name, int delta) {
  web::text = web::form ? kit::StepControl(*web::form, name, delta) : "";
  return web::text.c_str();
}

EMSCRIPTEN_KEEPALIVE int web_press(const char* name) {
  return web::form && kit::PressButton(*web::form, name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_click(int x, int y) { return kit::PostClick(x, y) ? 1 : 0; }

// True when the wait under way has what it waits for: the page then lets
// the system go on.
EMSCRIPTEN_KEEPALIVE int web_wait_over() {
  return web::waitingFor != 0 && kit::WaitSatisfied(web::waitingFor) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_takes_keys() { return kit::ConsoleTakesKeys() ? 1 : 0; }

// Where a key goes from the stop with the focus (a control's index, the
// area's kFocusArea, or another number for anything else): a KeyAction.
// `key` is a kit::Key or 0, `modifiers` KeyModifier bits, `character` the
// code point a text key types first.
EMSCRIPTEN_KEEPALIVE int web_key_action(int stop, int key, int text, int paste, int modifiers,
                                        int character) {
  if (!web::form || !web::system) return static_cast<int>(kit::KeyAction::kNone);
  kit::KeyPress press;
  if (key >= static_cast<int>(kit::Key::Backspace) && key <= static_cast<int>(kit::kLastKey)) {
    press.key = static_cast<kit::Key>(key);
  }
  press.text = text != 0;
  press.paste = paste != 0;
  press.modifiers = modifiers;
  if (press.text && character > 0) press.character = static_cast<char32_t>(character);
  return static_cast<int>(
      kit::KeyTarget(kit::FocusOf(*web::form, *web::system, stop), press));
}

// The selector's value as readers hear it ("4, Lineares Gleichungssystem").
EMSCRIPTEN_KEEPALIVE const char* web_selector_said() {
  web::text = web::form && web::system ? kit::SelectorValueText(*web::form, *web::system) : "";
  return web::text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_selector_name() {
  web::text = web::form && web::system ? kit::SelectorValueName(*web::form, *web::system) : "";
  return web::text.c_str();
}

// ---- The cross-hair ----

// Its pixel in the area's picture (-1 before there is one).
EMSCRIPTEN_KEEPALIVE int web_cross_hair_x() {
  const auto at = web::crossHair.At();
  return at ? at->x : -1;
}
EMSCRIPTEN_KEEPALIVE int web_cross_hair_y() {
  const auto at = web::crossHair.At();
  return at ? at->y : -1;
}
EMSCRIPTEN_KEEPALIVE void web_cross_hair_move(int key, int modifiers) {
  web::crossHair.Move(static_cast<kit::Key>(key), modifiers);
}
EMSCRIPTEN_KEEPALIVE int web_cross_hair_click() { return web::crossHair.Click() ? 1 : 0; }
// Where it stands, as readers hear it.
EMSCRIPTEN_KEEPALIVE const char* web_cross_hair_said() {
  web::text = web::system ? web::crossHair.Said(*web::system) : "";
  return web::text.c_str();
}

// ---- The console ----

// The keys that edit or end the console's line, numbered as kit::Key.
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
  if (key >= static_cast<int>(kit::Key::Backspace) && key <= static_cast<int>(kit::Key::Enter)) {
    kit::ConsoleKey(static_cast<kit::Key>(key));
  }
  web::ShowAnswer();
}

// Typed UTF-8 text (keys, an on-screen keyboard, an input method): every
// line break enters the line.
EMSCRIPTEN_KEEPALIVE void web_text(const char* utf8) {
  kit::ConsoleType(utf8);
  web::ShowAnswer();
}

// Pasted UTF-8 text: up to its first line break, which enters it.
EMSCRIPTEN_KEEPALIVE void web_paste(const char* utf8) {
  kit::ConsolePaste(utf8);
  web::ShowAnswer();
}

// ---- Terminals ----

// The row of a terminal where a reader who comes to it starts.
EMSCRIPTEN_KEEPALIVE int web_newest_row(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  return v ? kit::NewestRow(v->display.Model()) : 0;
}

// Brings a terminal's row into view, scrolling as little as it takes (the
// reader's row, which the arrows move).
EMSCRIPTEN_KEEPALIVE void web_show_row(int control, int row) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v) return;
  v->display.ShowRow(row);
  web::Draw(*v);
}

// A terminal's scrolling key (a KeyAction: a page either way, its first or
// last row); returns the first row in view, where the reader goes.
EMSCRIPTEN_KEEPALIVE int web_terminal_act(int control, int action) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v) return 0;
  kit::TerminalDisplay& d = v->display;
  const int page = d.Model().VisibleLines();
  switch (static_cast<kit::KeyAction>(action)) {
    case kit::KeyAction::kPageUp: d.ScrollBy(-page); break;
    case kit::KeyAction::kPageDown: d.ScrollBy(page); break;
    case kit::KeyAction::kFirstRow: d.ScrollTo(0); break;
    case kit::KeyAction::kLastRow: d.ScrollToEnd(); break;
    default: break;
  }
  web::Draw(*v);
  return d.Top();
}

// A wheel turned by `steps` steps toward the end of the text (negative: back).
EMSCRIPTEN_KEEPALIVE void web_wheel(int control, int steps) {
  if (web::TerminalView* v = web::ViewOf(control)) {
    v->display.Wheel(-steps * kit::kWheelStep);
    web::Draw(*v);
  }
}

// A finger's swipe: `rows` rows toward the end of the text.
EMSCRIPTEN_KEEPALIVE void web_scroll_rows(int control, int rows) {
  if (web::TerminalView* v = web::ViewOf(control)) {
    v->display.ScrollBy(rows);
    web::Draw(*v);
  }
}

// A press at (x, y), in pixels of the terminal's picture, with the main
// button of a mouse (`select`) or a finger; returns what it hit (a
// kit::TerminalHit).
EMSCRIPTEN_KEEPALIVE int web_terminal_press(int control, int x, int y, int select) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v) return static_cast<int>(kit::TerminalHit::kNone);
  const kit::TerminalHit hit = v->display.Press(x, y, select != 0);
  web::Draw(*v);
  return static_cast<int>(hit);
}

// The pressed pointer moved to (x, y): false when the press drags nothing.
EMSCRIPTEN_KEEPALIVE int web_terminal_drag(int control, int x, int y) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v || !v->display.DragTo(x, y)) return 0;
  web::Draw(*v);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void web_terminal_release(int control) {
  if (web::TerminalView* v = web::ViewOf(control)) v->display.Release();
}

EMSCRIPTEN_KEEPALIVE const char* web_selected_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v ? v->display.SelectedText() : "";
  return web::text.c_str();
}

// A terminal's text for readers (kit::ReaderText).
EMSCRIPTEN_KEEPALIVE const char* web_reader_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v && web::system ? kit::ReaderText(v->display.Model(), *web::system) : "";
  return web::text.c_str();
}

// The first kept row in view.
EMSCRIPTEN_KEEPALIVE int web_terminal_top(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  return v ? v->display.Top() : 0;
}

// A terminal's text (for copying).
EMSCRIPTEN_KEEPALIVE const char* web_terminal_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v ? kit::TerminalText(v->display.Model()) : "";
  return web::text.c_str();
}

// ---- Files ----

// The picture the area shows, as a PNG (png != 0) or BMP file; its size in
// web_file_size. Empty before the area shows anything.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_screen_file(int png) {
  const kit::Picture* screen = kit::ScreenPicture();
  web::file.clear();
  if (screen) web::file = png ? kit::EncodePng(*screen) : kit::EncodeBmp(*screen);
  return web::file.data();
}

// The session's worksheet as HTML (UTF-8): the solution sheet, or the
// exercise sheet, with its pictures when `pictures` is set; its size in
// web_file_size.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_worksheet(int exercise, int pictures) {
  web::file.clear();
  if (web::system && web::system->worksheet) {
    const std::string html =
        kit::RenderHtml(web::system->worksheet(exercise != 0, pictures != 0));
    web::file.assign(html.begin(), html.end());
  }
  return web::file.data();
}

// The screen's curve as a tone (kit::ScreenTone): its samples, 16 bits
// little-endian at the constants' toneRate, and their bytes in
// web_file_size, none without a curve; web_tone_said then tells it, with
// `played` 0 where the page cannot play it.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_tone() {
  const kit::Tone tone = kit::ScreenTone();
  web::file.clear();
  web::file.reserve(tone.samples.size() * 2);
  for (const std::int16_t sample : tone.samples) {
    const auto bits = static_cast<std::uint16_t>(sample);
    web::file.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    web::file.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  web::tone = tone;
  return web::file.data();
}

// What the tone web_tone made last plays, in spoken form.
EMSCRIPTEN_KEEPALIVE const char* web_tone_said(int played) {
  web::text = web::system ? kit::ToneSaid(web::tone, *web::system, played != 0) : "";
  return web::text.c_str();
}

// The same sheet in Braille (BRF, ASCII); empty when it cannot be translated.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_worksheet_brf(int exercise, int pictures) {
  web::file.clear();
  std::string brf;
  if (web::system && web::system->worksheet &&
      kit::RenderBrf(web::system->worksheet(exercise != 0, pictures != 0), brf)) {
    web::file.assign(brf.begin(), brf.end());
  }
  return web::file.data();
}

EMSCRIPTEN_KEEPALIVE int web_file_size() { return static_cast<int>(web::file.size()); }

// The user left the page's run before it ended: as closing the window.
EMSCRIPTEN_KEEPALIVE void web_close() { kit::EndRun(); }

}  // extern "C"
