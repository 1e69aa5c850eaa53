// SPDX-License-Identifier: GPL-3.0-or-later
// Graphic areas, drawing into the current one, the picture file, and the
// screen-update rule: what the screen shows is brought up to date only when
// the system waits.
#include <cctype>
#include <string>
#include <string_view>

#include "platform/core/bmp.h"
#include "platform/core/config.h"
#include "platform/core/font.h"
#include "platform/core/kit_state.h"
#include "platform/kit.h"

namespace kit {
namespace {

// Draws Windows-1252 text into the current area in its font.
void DrawCp1252(int x, int y, Color colour, std::string_view text) {
  Area* area = CurrentArea();
  if (!area || !area->font) return;
  area->picture->DrawText(x, y, colour, *area->font, text);
  area->dirty = true;
}

}  // namespace

void CopyToScreen(Area& area) {
  Core& c = State();
  if (!area.picture) return;
  if (&area != CurrentArea()) {
    // An earlier area is never drawn into again: the screen takes its
    // picture instead of a copy.
    c.screen = std::move(area.picture);
    c.screenContent = std::move(area.content);
  } else if (c.screen && c.screen->Width() == area.picture->Width() &&
             c.screen->Height() == area.picture->Height()) {
    // The screen keeps one picture and copies into it: a fresh 2.4 MB buffer
    // per copy costs more in page faults than the copy itself.
    *c.screen = *area.picture;
    c.screenContent = area.content;
  } else {
    c.screen = std::make_unique<Picture>(*area.picture);
    c.screenContent = area.content;
  }
  c.screenX = area.x;
  c.screenY = area.y;
  ++c.screenRevision;
  area.dirty = false;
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

}  // namespace kit

using namespace kit;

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
