// SPDX-License-Identifier: GPL-3.0-or-later
// The web front end. The panel's controls are HTML elements placed where the
// layout engine put them (tambrix-ui.js); the terminals and the drawing area
// are canvases filled with the core's pictures. Waiting yields to the
// browser (emscripten_sleep, turned into a return to its event loop by
// ASYNCIFY) until the core has what it waits for.
#include "platform/web/web_frontend.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/terminal_display.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"

// The page's side; pixels are RGBA bytes in the module's memory.
EM_JS(void, ui_open_window, (const char* title, int width, int height, int background), {
  tambrixUi.openWindow(UTF8ToString(title), width, height, background);
});
EM_JS(void, ui_add_control, (int index, int kind, const char* name, const char* text, int x, int y,
                             int width, int height, int min, int max, const char* value),
      {
        tambrixUi.addControl(index, kind, UTF8ToString(name), UTF8ToString(text), x, y, width,
                             height, min, max, UTF8ToString(value));
      });
EM_JS(void, ui_draw_terminal, (int index, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawTerminal(index, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_draw_area, (int x, int y, const std::uint8_t* pixels, int width, int height), {
  tambrixUi.drawArea(x, y, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, ui_state, (int reading, int saved, const char* picture, int waits), {
  tambrixUi.state(reading != 0, saved, UTF8ToString(picture), waits);
});
EM_JS(void, ui_focus_console, (), { tambrixUi.focusConsole(); });
EM_JS(void, ui_closed, (), { tambrixUi.closed(); });

namespace web {

namespace {

constexpr int kWaitMs = 15;  // between looks at the queues while the browser runs

struct TerminalView {
  int control;  // index in the form
  kit::TerminalDisplay display;
  std::vector<std::uint8_t> rgba;
};

kit::Form* form = nullptr;
std::vector<TerminalView> views;
std::uint64_t screenRevision = 0;
const void* screenPixels = nullptr;
std::vector<std::uint8_t> areaRgba;
std::string text;  // the last string handed to the page
int waits = 0;     // the waits for the user so far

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

// Shows what changed in the core since the last look.
void Show() {
  for (TerminalView& v : views) {
    v.display.Follow();
    Draw(v);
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
  ui_state(kit::ReadPending() ? 1 : 0, static_cast<int>(kit::SavedPictures()),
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

void WebFrontEnd::WindowOpened(kit::Window& window) {
  ui_open_window(window.title.c_str(), window.width, window.height,
                 static_cast<int>(window.background));
}

void WebFrontEnd::FormCreated(kit::Form& created) {
  form = &created;
  views.clear();
  for (std::size_t i = 0; i < created.controls.size(); ++i) {
    kit::Control& control = created.controls[i];
    const kit::PlacedControl& p = control.place;
    int width = p.width;
    int height = p.height;
    if (p.kind == kit::PlacedControl::Kind::Terminal && control.terminal && control.font) {
      views.push_back(TerminalView{static_cast<int>(i),
                                   kit::TerminalDisplay(*control.terminal, control.font,
                                                        p.scrollback > 0),
                                   {}});
      width = views.back().display.Width();
      height = views.back().display.Height();
    }
    ui_add_control(static_cast<int>(i), static_cast<int>(p.kind), p.name.c_str(),
                   p.text.c_str(), p.x, p.y, width, height, p.min, p.max, control.value.c_str());
  }
}

void WebFrontEnd::Wait(int what) {
  ++waits;
  for (;;) {
    Show();
    if (kit::WaitSatisfied(what)) return;
    emscripten_sleep(kWaitMs);
  }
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

EMSCRIPTEN_KEEPALIVE int web_read_pending() { return kit::ReadPending() ? 1 : 0; }

// The keys that edit or end the console's line, numbered as kit::LineKey.
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
  if (key >= static_cast<int>(kit::LineKey::Backspace) &&
      key <= static_cast<int>(kit::LineKey::Enter)) {
    kit::ConsoleLineKey(static_cast<kit::LineKey>(key));
  }
  web::ShowAnswer();
}

// Typed or pasted UTF-8 text: up to its first line break, which enters it.
EMSCRIPTEN_KEEPALIVE void web_type(const char* utf8) {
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

// A terminal's text (for copying).
EMSCRIPTEN_KEEPALIVE const char* web_terminal_text(int control) {
  const web::TerminalView* v = web::ViewOf(control);
  web::text = v ? kit::TerminalText(v->display.Model()) : "";
  return web::text.c_str();
}

// The user left the page's run before it ended: as closing the window.
EMSCRIPTEN_KEEPALIVE void web_close() { kit::EndRun(); }

}  // extern "C"
