// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end. The panel's controls are HTML elements placed where the
// layout engine put them (tambrix-ui.js); the terminals and the drawing area
// are canvases filled with the core's pictures, each with its text in the
// page for screen readers and an announcement of what was written. Waiting
// yields to the browser (ASYNCIFY) on a promise that the page resolves once
// its input gave the core what the wait needs: nothing runs in between.
#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/bmp.h"
#include "platform/core/core.h"
#include "platform/core/document.h"
#include "platform/core/layout.h"
#include "platform/core/png.h"
#include "platform/core/spoken.h"
#include "platform/core/spoken_form.h"
#include "platform/core/terminal_display.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"

// The page's side; pixels are RGBA bytes in the module's memory.
EM_JS(void, ui_open_window, (const char* title, int width, int height, int background), {
  tambrixUi.openWindow(UTF8ToString(title), width, height, background);
});
EM_JS(void, ui_add_control, (int index, int kind, const char* name, const char* text, int x, int y,
                             int width, int height, int min, int max, const char* value,
                             int cellHeight, int logged),
      {
        tambrixUi.addControl(index, kind, UTF8ToString(name), UTF8ToString(text), x, y, width,
                             height, min, max, UTF8ToString(value), cellHeight, logged != 0);
      });
EM_JS(void, ui_form_done, (), { tambrixUi.formDone(); });
EM_JS(void, ui_draw_terminal, (int index, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawTerminal(index, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_terminal_text, (int index, double from, const char* text), {
  tambrixUi.terminalChange(index, from, UTF8ToString(text));
});
EM_JS(void, ui_draw_area, (int x, int y, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawArea(x, y, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_area_description, (const char* text), {
  tambrixUi.areaDescription(UTF8ToString(text));
});
EM_JS(void, ui_spoken, (const char* text), { tambrixUi.spoken(UTF8ToString(text)); });
EM_JS(void, ui_state, (int reading, int asks, int saved, const char* picture, int waits), {
  tambrixUi.state(reading != 0, asks != 0, saved, UTF8ToString(picture), waits);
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
  std::u16string readerText;  // the reader's text the page holds (kit::ReaderText)
};

const kit::SystemDescription* system = nullptr;
kit::Form* form = nullptr;
std::vector<TerminalView> views;
std::uint64_t screenRevision = 0;
const void* screenPixels = nullptr;
std::vector<std::uint8_t> areaRgba;
std::string areaText;             // the area's description the page holds
std::string text;                 // the last string handed to the page
std::vector<std::uint8_t> file;   // the last file made for a download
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
  const kit::Picture& picture = v.display.Render(kit::TerminalColours{}, caret);
  ToRgba(picture, v.rgba);
  ui_draw_terminal(v.control, v.rgba.data(), picture.Width(), picture.Height());
}

// UTF-8 as the page counts characters (UTF-16 units).
std::u16string Utf16(std::string_view utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    std::uint32_t cp = more == 0 ? b : b & (0x3F >> more);
    std::size_t n = 1;
    for (int k = 0; k < more && i + n < utf8.size(); ++k, ++n) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + n]) & 0x3F);
    }
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(cp));
    }
  }
  return text;
}

// Hands the page what changed in the terminal's text for readers (its
// spoken form): the text from the first character that differs on.
void Text(TerminalView& v) {
  const std::string utf8 =
      kit::ReaderText(v.display.Model(), system->spoken, system->texts.noQuestion);
  const std::u16string now = Utf16(utf8);
  if (now == v.readerText) return;
  std::size_t same = 0;
  while (same < now.size() && same < v.readerText.size() && now[same] == v.readerText[same]) {
    ++same;
  }
  // The part from `same` on, in UTF-8 again: the bytes of its characters.
  std::size_t byte = 0;
  for (std::size_t units = 0; units < same && byte < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[byte]);
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    units += length == 4 ? 2 : 1;
    byte += length;
  }
  v.readerText = now;
  ui_terminal_text(v.control, static_cast<double>(same), utf8.c_str() + std::min(byte, utf8.size()));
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
    std::string description = kit::SpokenPiece(system->areaDescription(), 0, {}, system->spoken);
    if (description != areaText) {
      areaText = std::move(description);
      ui_area_description(areaText.c_str());
    }
  }
  Speak();
  bool asks = false;
  for (TerminalView& v : views) asks = asks || kit::AnswerAwaited(v.display.Model());
  ui_state(kit::ConsoleTakesKeys() ? 1 : 0, asks ? 1 : 0, static_cast<int>(kit::SavedPictures()),
           kit::LastSavedPicture().c_str(), waits);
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
                                                        p.scrollback > 0),
                                   {}});
      width = views.back().display.Width();
      height = views.back().display.Height();
      cellHeight = views.back().display.CellHeight();
    }
    ui_add_control(static_cast<int>(i), static_cast<int>(p.kind), p.name.c_str(),
                   p.text.c_str(), p.x, p.y, width, height, p.min, p.max, control.value.c_str(),
                   cellHeight, p.logfile.empty() ? 0 : 1);
  }
  ui_form_done();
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

// The selector's value as readers hear it ("4, Lineares Gleichungssystem").
EMSCRIPTEN_KEEPALIVE const char* web_selector_said() {
  web::text = web::form && web::system ? kit::SelectorValueText(*web::form, *web::system) : "";
  return web::text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_selector_name() {
  web::text = web::form && web::system ? kit::SelectorValueName(*web::form, *web::system) : "";
  return web::text.c_str();
}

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
  kit::TerminalDisplay& d = v->display;
  const int lines = d.Model().VisibleLines();
  if (row < d.Top()) d.ScrollTo(row);
  if (row >= d.Top() + lines) d.ScrollTo(row - lines + 1);
  web::Draw(*v);
}

// What a click at window pixel (x, y) would read out, as readers hear it:
// the cross-hair says where it stands.
EMSCRIPTEN_KEEPALIVE const char* web_point_said(int x, int y) {
  web::text = web::system && web::system->pointAt
                  ? kit::SpokenRow(web::system->pointAt(x, y), web::system->spoken)
                  : "";
  return web::text.c_str();
}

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

// A wheel turned by `steps` steps toward the end of the text (negative: back).
EMSCRIPTEN_KEEPALIVE void web_wheel(int control, int steps) {
  if (web::TerminalView* v = web::ViewOf(control)) {
    v->display.Wheel(-steps * kit::kWheelStep);
    web::Draw(*v);
  }
}

// Scrolls a terminal: how 0 by `amount` rows, 1 by `amount` pages, 2 to its
// start (amount < 0) or end, 3 with the thumb's top at `amount` pixels.
EMSCRIPTEN_KEEPALIVE void web_scroll(int control, int how, int amount) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v) return;
  kit::TerminalDisplay& d = v->display;
  switch (how) {
    case 0: d.ScrollBy(amount); break;
    case 1: d.ScrollBy(amount * d.Model().VisibleLines()); break;
    case 2: amount < 0 ? d.ScrollTo(0) : d.ScrollToEnd(); break;
    case 3: d.ScrollTo(d.TopAtThumb(amount)); break;
    default: return;
  }
  web::Draw(*v);
}

// Where a press at (x, y), in pixels of the terminal's picture, lands on its
// scroll bar: -1 above the thumb, 1 below it, 0 on it; 2 off the bar.
EMSCRIPTEN_KEEPALIVE int web_scroll_bar(int control, int x, int y) {
  const web::TerminalView* v = web::ViewOf(control);
  if (!v || !v->display.HasScrollBar() || v->display.MaxTop() == 0 ||
      x < v->display.RowsWidth() + 2 * kit::kTerminalFrame) {
    return 2;
  }
  return v->display.ScrollBarSide(y);
}

EMSCRIPTEN_KEEPALIVE int web_thumb_y(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  return v ? v->display.Thumb().y : 0;
}

// Selecting with the pointer at (x, y), in pixels of the terminal's picture:
// `extend` 0 begins a selection there, 1 drags it there.
EMSCRIPTEN_KEEPALIVE void web_select(int control, int extend, int x, int y) {
  web::TerminalView* v = web::ViewOf(control);
  if (!v) return;
  const kit::TextPlace place =
      v->display.PlaceAt(x - kit::kTerminalFrame, y - kit::kTerminalFrame);
  if (extend) {
    v->display.SelectTo(place);
  } else {
    v->display.SelectFrom(place);
  }
  web::Draw(*v);
}

EMSCRIPTEN_KEEPALIVE const char* web_selected_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v ? v->display.SelectedText() : "";
  return web::text.c_str();
}

// A terminal's text for readers (kit::ReaderText).
EMSCRIPTEN_KEEPALIVE const char* web_reader_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v && web::system ? kit::ReaderText(v->display.Model(), web::system->spoken,
                                                 web::system->texts.noQuestion)
                               : "";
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

EMSCRIPTEN_KEEPALIVE int web_file_size() { return static_cast<int>(web::file.size()); }

// The user left the page's run before it ended: as closing the window.
EMSCRIPTEN_KEEPALIVE void web_close() { kit::EndRun(); }

}  // extern "C"
