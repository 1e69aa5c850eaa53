// The web front end: the page shows the core's state and forwards the
// pupil's input to it, like the window does. The panel's controls are HTML
// elements placed where the layout engine put them; the terminals and the
// drawing area are canvases filled from the core's own pictures and bitmap
// fonts. Waiting for the user yields to the browser (emscripten_sleep,
// turned into a return to the event loop by ASYNCIFY) until the core has
// what it waits for.
#include <emscripten.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/core/console.h"
#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/frontend.h"
#include "platform/core/layout.h"
#include "platform/core/terminal.h"
#include "platform/kit.h"

// The page's side (tambrix-ui.js); pixels are RGBA bytes in the module's memory.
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
EM_JS(void, ui_keys, (const char* selector, const char* start), {
  tambrixUi.keys(UTF8ToString(selector), UTF8ToString(start));
});
EM_JS(void, ui_focus_console, (), { tambrixUi.focusConsole(); });
EM_JS(void, ui_closed, (), { tambrixUi.closed(); });

namespace {

constexpr int kFrame = kit::kTerminalFrame;
constexpr int kScrollBarWidth = 14;
constexpr int kWaitMs = 15;  // between looks at the queues while the browser runs

struct TerminalView {
  int control = 0;  // index in the form
  kit::Terminal* terminal = nullptr;
  const kit::BitmapFont* font = nullptr;
  bool scrollBar = false;
  int top = 0;            // first kept row shown
  bool following = true;  // shows the newest rows
  std::uint64_t revision = ~std::uint64_t{0};
  bool caret = false;     // the caret was drawn
  bool dirty = true;
  std::vector<std::uint8_t> pixels;
};

kit::Form* form = nullptr;
std::vector<TerminalView> views;
std::uint64_t screenRevision = 0;
const void* screenPixels = nullptr;
std::vector<std::uint8_t> areaPixels;
std::string text;  // the last string handed to the page
int waits = 0;     // the waits for the user so far

void Put(std::vector<std::uint8_t>& pixels, int width, int x, int y, std::uint32_t rgb) {
  std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
  p[3] = 255;
}

int MaxTop(const TerminalView& v) {
  const int top = v.terminal->RowCount() - v.terminal->VisibleLines();
  return top > 0 ? top : 0;
}

// The kept rows from `top` in the terminal's font, black on white in a grey
// frame, as the window draws them; the console's caret while a read waits;
// a scroll bar beside terminals with scroll-back.
void RenderTerminal(TerminalView& v) {
  const kit::Terminal& t = *v.terminal;
  const int cw = v.font->CellWidth();
  const int ch = v.font->CellHeight();
  const int textWidth = t.Columns() * cw;
  const int width = textWidth + 2 * kFrame + (v.scrollBar ? kScrollBarWidth : 0);
  const int height = t.VisibleLines() * ch + 2 * kFrame;
  v.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int x = 0; x < textWidth + 2 * kFrame; ++x) {
    Put(v.pixels, width, x, 0, 0x808080);
    Put(v.pixels, width, x, height - 1, 0x808080);
  }
  for (int y = 0; y < height; ++y) {
    Put(v.pixels, width, 0, y, 0x808080);
    Put(v.pixels, width, textWidth + 2 * kFrame - 1, y, 0x808080);
  }
  const int rows = t.RowCount();
  for (int line = 0; line < t.VisibleLines() && v.top + line < rows; ++line) {
    const std::string_view row = t.Row(v.top + line);
    for (int c = 0; c < t.Columns() && c < static_cast<int>(row.size()); ++c) {
      const std::uint8_t* glyph = v.font->Glyph(static_cast<std::uint8_t>(row[static_cast<size_t>(c)]));
      if (!glyph) continue;
      for (int gy = 0; gy < ch; ++gy) {
        for (int gx = 0; gx < cw; ++gx) {
          if (glyph[gy * cw + gx]) Put(v.pixels, width, kFrame + c * cw + gx, kFrame + line * ch + gy, 0);
        }
      }
    }
  }
  v.caret = kit::IsConsole(v.terminal) && kit::ReadPending();
  if (v.caret && v.top + t.VisibleLines() >= rows && ch >= 3) {
    const int line = rows - 1 - v.top;
    const int col = t.CursorColumn() < t.Columns() ? t.CursorColumn() : t.Columns() - 1;
    for (int gy = ch - 3; gy < ch - 1; ++gy) {
      for (int gx = 0; gx < cw; ++gx) Put(v.pixels, width, kFrame + col * cw + gx, kFrame + line * ch + gy, 0);
    }
  }
  if (v.scrollBar) {
    const int x0 = textWidth + 2 * kFrame;
    for (int y = 0; y < height; ++y) {
      for (int x = x0; x < width; ++x) Put(v.pixels, width, x, y, 0xE8E8E8);
    }
    // The thumb: the visible rows' share of the kept rows.
    const int kept = rows > t.VisibleLines() ? rows : t.VisibleLines();
    const int thumb = height * t.VisibleLines() / kept > 6 ? height * t.VisibleLines() / kept : 6;
    const int maxTop = MaxTop(v);
    const int y0 = maxTop > 0 ? (height - thumb) * v.top / maxTop : 0;
    for (int y = y0; y < y0 + thumb && y < height; ++y) {
      for (int x = x0 + 3; x < width - 3; ++x) Put(v.pixels, width, x, y, 0x909090);
    }
  }
  ui_draw_terminal(v.control, v.pixels.data(), width, height);
  v.dirty = false;
}

// Shows what changed in the core since the last look.
void Show() {
  for (TerminalView& v : views) {
    if (v.terminal->Revision() != v.revision) {
      v.revision = v.terminal->Revision();
      if (v.following) v.top = MaxTop(v);
      v.dirty = true;
    }
    const bool caret = kit::IsConsole(v.terminal) && kit::ReadPending();
    if (v.dirty || caret != v.caret) RenderTerminal(v);
  }
  const kit::Picture* screen = kit::ScreenPicture();
  if (screen) {
    const void* pixels = screen->Pixels().data();
    if (kit::ScreenRevision() != screenRevision || pixels != screenPixels) {
      screenRevision = kit::ScreenRevision();
      screenPixels = pixels;
      areaPixels.resize(static_cast<size_t>(screen->Width()) * screen->Height() * 4);
      const auto& from = screen->Pixels();
      for (size_t i = 0; i < from.size(); ++i) {
        areaPixels[i * 4] = static_cast<std::uint8_t>(from[i] >> 16);
        areaPixels[i * 4 + 1] = static_cast<std::uint8_t>(from[i] >> 8);
        areaPixels[i * 4 + 2] = static_cast<std::uint8_t>(from[i]);
        areaPixels[i * 4 + 3] = 255;
      }
      ui_draw_area(kit::ScreenX(), kit::ScreenY(), areaPixels.data(), screen->Width(),
                   screen->Height());
    }
  }
  ui_state(kit::ReadPending() ? 1 : 0, static_cast<int>(kit::SavedPictures()),
           kit::LastSavedPicture().c_str(), waits);
}

class WebFrontEnd : public kit::FrontEnd {
 public:
  void WindowOpened(kit::Window& window) override {
    ui_open_window(window.title.c_str(), window.width, window.height,
                   static_cast<int>(window.background));
  }

  void FormCreated(kit::Form& created) override {
    form = &created;
    views.clear();
    for (size_t i = 0; i < created.controls.size(); ++i) {
      kit::Control& control = created.controls[i];
      const kit::PlacedControl& p = control.place;
      int width = p.width;
      int height = p.height;
      if (p.kind == kit::PlacedControl::Kind::Terminal && control.terminal && control.font) {
        TerminalView v;
        v.control = static_cast<int>(i);
        v.terminal = control.terminal.get();
        v.font = control.font;
        v.scrollBar = p.scrollback > 0;
        width = control.terminal->Columns() * control.font->CellWidth() + 2 * kFrame +
                (v.scrollBar ? kScrollBarWidth : 0);
        height = control.terminal->VisibleLines() * control.font->CellHeight() + 2 * kFrame;
        views.push_back(std::move(v));
      }
      ui_add_control(static_cast<int>(i), static_cast<int>(p.kind), p.name.c_str(),
                     p.text.c_str(), p.x, p.y, width, height, p.min, p.max,
                     control.value.c_str());
    }
  }

  void Wait(int what) override {
    ++waits;
    for (;;) {
      Show();
      if (!ProgramRunning()) return;
      if ((what & kit::kWaitLine) && !kit::ReadPending()) return;
      if ((what & kit::kWaitEvent) && kit::PendingEvents() > 0) return;
      emscripten_sleep(kWaitMs);
    }
  }

  void ConsoleFocused() override { ui_focus_console(); }
  void WindowClosed(kit::Window&) override { ui_closed(); }
};

TerminalView* ViewOf(int control) {
  for (TerminalView& v : views) {
    if (v.control == control) return &v;
  }
  return nullptr;
}

}  // namespace

// ---- Called by the page ----
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_set_control_text(const char* name, const char* value) {
  if (form) kit::SetControlText(*form, name, value);
}

// Steps the up-down control's number within min to max, as its arrows do;
// returns the new text.
EMSCRIPTEN_KEEPALIVE const char* web_step(const char* name, int delta) {
  text.clear();
  if (!form) return text.c_str();
  kit::Control* control = form->Find(name);
  if (!control) return text.c_str();
  int value = kit::TruncToInt(kit::ParseRealC(control->value));
  const int min = control->place.min, max = control->place.max;
  if (value < min) value = min;
  if (value > max) value = max;
  if (delta > 0 && value < max) ++value;
  if (delta < 0 && value > min) --value;
  text = std::to_string(value);
  kit::SetControlText(*form, name, text);
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int web_press(const char* name) {
  return form && kit::PressButton(*form, name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int web_click(int x, int y) { return kit::PostClick(x, y) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int web_read_pending() { return kit::ReadPending() ? 1 : 0; }

// The console's editing keys: 1 Backspace, 2 Delete, 3 Left, 4 Right, 5 Home,
// 6 End, 7 Enter.
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
  switch (key) {
    case 1: kit::ConsoleBackspace(); break;
    case 2: kit::ConsoleDelete(); break;
    case 3: kit::ConsoleMove(kit::CursorMove::Left); break;
    case 4: kit::ConsoleMove(kit::CursorMove::Right); break;
    case 5: kit::ConsoleMove(kit::CursorMove::Home); break;
    case 6: kit::ConsoleMove(kit::CursorMove::End); break;
    case 7: kit::ConsoleEnter(); break;
    default: break;
  }
  for (TerminalView& v : views) {
    if (kit::IsConsole(v.terminal)) v.following = true;
  }
  Show();
}

// Typed or pasted UTF-8 text: up to its first line break, which enters it.
EMSCRIPTEN_KEEPALIVE void web_type(const char* utf8) {
  kit::ConsolePaste(utf8);
  for (TerminalView& v : views) {
    if (kit::IsConsole(v.terminal)) v.following = true;
  }
  Show();
}

// Scrolls a terminal by `lines` (negative: back), or to its end for 0.
EMSCRIPTEN_KEEPALIVE void web_scroll(int control, int lines) {
  TerminalView* v = ViewOf(control);
  if (!v || !v->scrollBar) return;
  int top = lines == 0 ? MaxTop(*v) : v->top + lines;
  if (top > MaxTop(*v)) top = MaxTop(*v);
  if (top < 0) top = 0;
  v->top = top;
  v->following = top == MaxTop(*v);
  RenderTerminal(*v);
}

// A terminal's kept rows as UTF-8, rows joined by line feeds, trailing blanks
// removed (for copying).
EMSCRIPTEN_KEEPALIVE const char* web_terminal_text(int control) {
  text.clear();
  TerminalView* v = ViewOf(control);
  if (!v) return text.c_str();
  std::string rows;
  for (int i = 0; i < v->terminal->RowCount(); ++i) {
    std::string_view row = v->terminal->Row(i);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    if (i > 0) rows.push_back('\n');
    rows.append(row);
  }
  text = kit::Cp1252ToUtf8(rows);
  return text.c_str();
}

// The user left the page's run (ENDE did not end it): as closing the window.
EMSCRIPTEN_KEEPALIVE void web_close() { kit::EndRun(); }

}  // extern "C"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  // ?seed=N on the page's address makes the start-up figure reproducible.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0) {
      kit::SetFixedSeed(static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10)));
    }
  }
  // Enter in the selector presses START.
  ui_keys(kReplaySystem.controls.selector, kReplaySystem.controls.start);
  WebFrontEnd frontEnd;
  kit::SetFrontEnd(&frontEnd);
  TambrixMain();
  kit::SetFrontEnd(nullptr);
  Show();
  ui_closed();
  return 0;
}
