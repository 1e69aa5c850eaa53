// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: the main routine, the program menu, the event loop
// with the click read-out, and the dispatcher.
#include "app/shell.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/drawing.h"
#include "app/startup_figure.h"
#include "app/worksheet.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/printf.h"
#include "platform/core/session_record.h"
#include "platform/kit.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

const char* const kMainWindowConfig = "TAMBRIX-M-3,x=50%,y=50%,xs=1050,ys=900,bgcolor=e0e0e0";
constexpr char kAreaConfig[] = "x=50,y=250,xs=950,ys=620,backgroundcolor=white";
const char* const kGraphicAreaConfig = kAreaConfig;

// Four bands: selector and buttons; report and dialogue terminals; separator
// with the labels; title and console terminals. The last terminal, term3,
// becomes the console.
const char* const kPanelLayout =
    "Programm: "
    "<x=100>"
    "<updowncontrol=udwahl,min=0,max=12,start=0,xs=50>"
    "<button=btEnde,ENDE,xs=50,x=300>"
    " "
    "<button=btgrafik,Grafik löschen?,xs=150,x=400>"
    "    Maus Linksklick: "
    "<button=btStart,START,xs=50,x=200>"
    " "
    "<x=670>"
    "<terminal=term4,xs=240,lines=1,font=12x24>"
    "\n"
    "<save=y2>"
    " "
    "<x=750>"
    "<terminal=term2,xs=250,lines=4,scrollback=1000,font=12x24>"
    "\n"
    "<restore=y2>"
    " "
    "<x=50>"
    "<terminal=term,xs=660,lines=4,scrollback=1000,font=12x24,logfile=terminal.txt>"
    "<hline>"
    "          Auswahl:"
    "                                                                                                                                                                   Eingabe:"
    "\n\n"
    "<save=y3>"
    " "
    "<x=50>"
    "<terminal=term1,xs=660,lines=1,scrollback=1000,font=12x24>"
    "<restore=y3>"
    " "
    "<x=750>"
    "<terminal=term3,xs=250,lines=1,scrollback=1000,font=12x24>";

namespace {

// What the area on screen shows besides the runs drawn into it since it was
// opened (sections of the record from `areaFirstRun` on): the menu with the
// start-up figure after start-up (gone once a run draws into the blank area
// behind it), or the menu after "Grafik löschen?".
enum class AreaBase { kStartUp, kMenu };
AreaBase areaBase = AreaBase::kStartUp;
std::size_t areaFirstRun = 0;

// A typed number with a decimal comma is read up to the comma: say so.
void ReportDecimalComma(std::string_view answer, double value) {
  const std::string typed = kit::Cp1252ToUtf8(answer);
  TerminalPrint(controlPanel, "term1", "\n HINWEIS: Dezimalpunkt verwenden (%s wurde als %g gelesen) ",
                typed.c_str(), value);
}

// The report's log could not be written completely (a full disk, say).
void ReportLogFailure(std::string_view logfile) {
  const std::string name(logfile);
  TerminalPrint(controlPanel, "term1", "\n FEHLER: %s unvollständig (Datenträger voll?) ",
                name.c_str());
}

// The number given to `key` in kAreaConfig, read at compile time, so that
// the area's place and size are written once.
constexpr int AreaConfigNumber(std::string_view key) {
  std::string_view rest = kAreaConfig;
  while (!rest.empty()) {
    const std::string_view item = rest.substr(0, rest.find(','));
    rest.remove_prefix(item.size() < rest.size() ? item.size() + 1 : rest.size());
    if (item.size() > key.size() && item.substr(0, key.size()) == key && item[key.size()] == '=') {
      int number = 0;
      for (char digit : item.substr(key.size() + 1)) number = 10 * number + (digit - '0');
      return number;
    }
  }
  throw "no such key in kAreaConfig";  // a compile-time error
}

// The graphic area's top-left corner in the window, and its size.
constexpr int kAreaLeft = AreaConfigNumber("x");
constexpr int kAreaTop = AreaConfigNumber("y");
constexpr int kAreaWidth = AreaConfigNumber("xs");
constexpr int kAreaHeight = AreaConfigNumber("ys");
// The pixel of the world origin: the area's centre, (475, 310).
constexpr int kOriginX = kAreaWidth / 2;
constexpr int kOriginY = kAreaHeight / 2;
// The world origin in window pixels, from which a click is read: (525, 560).
constexpr int kClickOriginX = kAreaLeft + kOriginX;
constexpr int kClickOriginY = kAreaTop + kOriginY;

}  // namespace

const int kGraphicAreaWidth = kAreaWidth;
const int kGraphicAreaHeight = kAreaHeight;

std::string_view ProgramTitle(int n) {
  if (n < 0 || n >= kProgramCount) return {};
  return kPrograms[n].name;
}

std::string PointAt(int mx, int my) {
  // The differences are formed in double: exact for every int, and no
  // overflow for extreme positions.
  const double x = (static_cast<double>(mx) - kClickOriginX) / ws.scaleX;
  const double y = (kClickOriginY - static_cast<double>(my)) / ws.scaleY;
  return kit::Formatted("(%4.2f/%4.2f)", x, y);
}

void ShowProgramMenu() {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  // A heading, then a line a program, 15 pixels apart.
  DrawText(10, 5, MakeColor(0, 0, 0), "  Programmwahl:");
  for (const Program& p : kPrograms) {
    DrawTextF(10, 20 + 15 * p.number, MakeColor(0, 0, 0), "%3d = %s", p.number, p.name);
  }
}

void RunSelectedProgram() {
  SeedRandom();
  ProvideSampleTables();
  int n = ws.programNumber;
  if (n < 0 || n >= kProgramCount) return;
  // Each run is a section of the session's record (its worksheets).
  kit::BeginRecordedRun(n, ProgramTitle(n));
  kPrograms[n].routine();
  kit::EndRecordedRun();
}

void TambrixMain() {
  kit::SetDecimalCommaNotice(ReportDecimalComma);
  kit::SetLogFailureNotice(ReportLogFailure);
  SeedRandom();
  ws.scaleX = ws.scaleY = 20.0;
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  RecordWorksheetTerminals();
  ShowProgramMenu();
  ws.originX = kOriginX;
  ws.originY = kOriginY;
  DrawStartupFigure();
  OpenGraphicArea("%s", kGraphicAreaConfig);
  areaBase = AreaBase::kStartUp;
  areaFirstRun = 0;

  while (ProgramRunning()) {
    int e = WaitEvent();
    if (IsControlEvent(controlPanel, e, "btEnde")) break;
    if (IsControlEvent(controlPanel, e, "btStart")) {
      ws.programNumber = ControlValue(controlPanel, "udwahl");
      RunSelectedProgram();
    }
    if (IsControlEvent(controlPanel, e, "btgrafik")) {
      ShowProgramMenu();
      areaBase = AreaBase::kMenu;
      areaFirstRun = kit::Record().sections.size();
    }
    if (IsClickEvent(mainWindow, e)) {
      TerminalPrint(controlPanel, "term4", "\n   P%s",
                    PointAt(MouseX(mainWindow), MouseY(mainWindow)).c_str());
    }
  }
  CloseWindow(mainWindow);
}

std::string AreaDescription() {
  const std::vector<kit::RecordSection>& runs = kit::Record().sections;
  std::string text;
  if (areaBase == AreaBase::kMenu) {
    text = "Programmwahl: die Liste der Programme 0 bis 12";
  } else if (areaFirstRun >= runs.size()) {
    text = "Programmwahl: die Liste der Programme 0 bis 12 und eine bunte Spirale";
  }
  // Each run by its title and short results, then what it drew, as far as
  // the screen shows it yet (the content follows the picture on screen).
  const kit::AreaContent& shown = kit::ScreenContent();
  for (std::size_t i = areaFirstRun; i < runs.size(); ++i) {
    if (!text.empty()) text += "\n";
    text += RunSummary(runs[i]);
    for (const std::string& line : DrawingLines(shown, i + 1)) text += "\n" + line;
  }
  return text;
}
