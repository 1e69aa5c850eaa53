// The application shell: the main routine with its start-up figure, the
// program menu, the event loop with the click read-out, and the dispatcher.
#include "app/shell.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "numerics/elementary.h"
#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/large_buffer.h"
#include "platform/kit.h"
#include "plot/pen.h"
#include "programs/dispatch.h"
#include "workspace/workspace.h"

const char* const kMainWindowConfig = "TAMBRIX-M-3,x=50%,y=50%,xs=1050,ys=900,bgcolor=e0e0e0";
const char* const kGraphicAreaConfig = "x=50,y=250,xs=950,ys=620,backgroundcolor=white";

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

// The pixel of the world origin in the graphic area.
constexpr int kOriginX = 475;
constexpr int kOriginY = 310;

// A shrinking Lissajous-like spiral with random frequencies, fading from blue
// to red, drawn with the pen rule of curve tracing. Its sines and cosines are
// most of the start-up's computing, so its points are computed on a second
// thread while the panel is being built; the pen draws them in order once
// the menu stands.
class StartupFigure {
 public:
  // Draws the random parameters.
  StartupFigure() {
    a_ = (rand() % 150) + 10;
    b_ = (rand() % 150) + 10;
    t_ = (rand() % 10) + 1;
  }
  StartupFigure(const StartupFigure&) = delete;
  StartupFigure& operator=(const StartupFigure&) = delete;
  ~StartupFigure() {
    if (worker_.joinable()) worker_.join();
  }

  // Starts computing the points on a second thread.
  void Start() {
    // About 20000 points per unit of t_ (at most 10), with a margin for the
    // rounding of the summed steps.
    pixels_.resize(2 * (static_cast<std::size_t>(t_) * 20000 + 16));
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    try {
      worker_ = std::thread([this] { ComputePoints(); });
    } catch (const std::system_error&) {
      // No thread to be had: Draw computes them itself.
    }
#endif
  }

  // Draws the figure into the current area with ws's pen (after Start).
  void Draw() {
    if (worker_.joinable()) {
      worker_.join();
    } else {
      ComputePoints();
    }
    ws.penState = 0;
    ws.scaleX = ws.scaleY = 20.0;
    // The pen leaves the scale and the running x alone: the step is worked
    // out once and x is summed in a local, as in ComputePoints.
    const double step = 0.001 / ws.scaleX;
    double curX = 0.0;
    std::size_t i = 0;
    bool drewLast = false;  // the last step drew a line to the pen's pixel
    int lastK = -1;
    Color colour = 0;
    Color lastColour = 0;
    while (curX <= t_ && i < count_) {
      const int px = pixels_[2 * i];
      const int py = pixels_[2 * i + 1];
      const int k = kit::TruncToInt(25 * curX);  // 0 to 250
      if (k != lastK) {
        colour = MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k));
        lastK = k;
      }
      // Most steps stay on the pixel just drawn: a line from it to itself in
      // the colour it already has changes nothing, so the pen is spared it.
      const bool same = drewLast && colour == lastColour && px == ws.penX && py == ws.penY;
      if (!same) {
        const bool drawing = ws.penState == 2;
        PenStep(px, py, colour);
        drewLast = drawing && ws.penState == 2;
        lastColour = colour;
      }
      curX = curX + step;
      ++i;
    }
    ws.curX = curX;
  }

 private:
  // The pixels of the pen's points for x = 0, 1/20000, ... up to t_, x
  // summed step by step as Draw sums it, at the scale 20 that Draw sets. The
  // pen takes only a point's pixel, its integer part, so it gets the pixel.
  void ComputePoints() {
    const double scale = 20.0;
    double x = 0.0;
    std::size_t n = 0;
    while (x <= t_ && 2 * n + 1 < pixels_.size()) {
      double r = 10 - x;
      pixels_[2 * n] = Pixel(kOriginX - num::SinNear(a_ * x) * (r * scale),
                             [&] { return kOriginX - num::Sin(a_ * x) * (r * scale); });
      pixels_[2 * n + 1] = Pixel(kOriginY - num::CosNear(b_ * x) * (r * scale),
                                 [&] { return kOriginY - num::Cos(b_ * x) * (r * scale); });
      ++n;
      x = x + 0.001 / scale;
    }
    count_ = n;
  }

  // The integer part of a coordinate `near` formed with the quick sine or
  // cosine: theirs unless `near` lies within kEdge of a whole number, where
  // `exact` forms it with the exact ones. Their error (kNearError, times a
  // radius of at most 200) moves a coordinate by far less than kEdge. The
  // points lie within 200 pixels of the origin: every pixel fits an int.
  template <typename Exact>
  static int Pixel(double near, Exact exact) {
    constexpr double kEdge = 1e-6;
    if (kit::FitsInt(near)) {
      const int pixel = kit::TruncToInt(near);
      const double fraction = std::fabs(near - pixel);
      if (fraction >= kEdge && fraction <= 1 - kEdge) return pixel;
    }
    return kit::TruncToInt(exact());
  }

  double a_, b_, t_;
  kit::LargeBuffer<int> pixels_;  // x and y of each point's pixel
  std::size_t count_ = 0;
  std::thread worker_;
};

}  // namespace

void ShowProgramMenu() {
  static const char* const kMenu[] = {
      "  Programmwahl:",
      "  0 = Quadratische Funktion",
      "  1 = Polynom f(x), f'(x), f''(x)",
      "  2 = FREIE FUNKTION programmieren f(x)=a*sin(c*x+b)+d",
      "  3 = Ausgleichspolynom nach Gauss",
      "  4 = Lineares Gleichungssystem",
      "  5 = Inverse Matrix",
      "  6 = Matrix Multiplikation",
      "  7 = Stochastik Urnenmodell",
      "  8 = f(x)=a*x+b*exp(c*x)",
      "  9 = f(x)=S-c*exp(-k*t)",
      " 10 = f(x)=a*S/(a+(S-a)*exp(-S*k*t))",
      " 11 = Ax+By+Cz+D=0 aus P1,P2,P3",
      " 12 = Schnittpunkt Ebene mit Gerade",
  };
  OpenGraphicArea("%s", kGraphicAreaConfig);
  int y = 5;
  for (const char* line : kMenu) {
    DrawText(10, y, MakeColor(0, 0, 0), line);
    y += 15;
  }
}

void RunSelectedProgram() {
  SeedRandom();
  ProvideSampleTables();
  int n = ws.programNumber;
  if (n >= 0 && n < kProgramCount) kPrograms[n]();
}

const replay::System kReplaySystem = {TambrixMain,
                                      {"udwahl", "btStart", "btgrafik", "btEnde"},
                                      950,  // the area of kGraphicAreaConfig
                                      620};

void TambrixMain() {
  kit::SetDecimalCommaNotice(ReportDecimalComma);
  kit::SetLogFailureNotice(ReportLogFailure);
  SeedRandom();
  ws.scaleX = ws.scaleY = 20.0;
  StartupFigure figure;
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  // The points are computed while the panel and the menu are built; the
  // window's own opening is the front end's busiest moment, left alone.
  figure.Start();
  CreateForm(controlPanel, kPanelLayout);
  ShowProgramMenu();
  ws.originX = kOriginX;
  ws.originY = kOriginY;
  figure.Draw();
  OpenGraphicArea("%s", kGraphicAreaConfig);

  while (ProgramRunning()) {
    int e = WaitEvent();
    if (IsControlEvent(controlPanel, e, "btEnde")) break;
    if (IsControlEvent(controlPanel, e, "btStart")) {
      ws.programNumber = ControlValue(controlPanel, "udwahl");
      RunSelectedProgram();
    }
    if (IsControlEvent(controlPanel, e, "btgrafik")) ShowProgramMenu();
    if (IsClickEvent(mainWindow, e)) {
      // (525, 560) is the world origin in window pixels: the area's corner
      // (50, 250) plus the origin (475, 310) inside it.
      // The differences are formed in double: exact for every int, and no
      // overflow for extreme positions.
      double x = (static_cast<double>(MouseX(mainWindow)) - 525) / ws.scaleX;
      double y = (560 - static_cast<double>(MouseY(mainWindow))) / ws.scaleY;
      TerminalPrint(controlPanel, "term4", "\n   P(%4.2f/%4.2f)", x, y);
    }
  }
  CloseWindow(mainWindow);
}
