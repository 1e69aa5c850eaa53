// The application shell: the main routine with its start-up figure, the
// program menu, the event loop with the click read-out, and the dispatcher.
#include "app/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "numerics/elementary.h"
#include "numerics/sincos_fast.h"
#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/picture.h"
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

// The pixel of the world origin in the graphic area, and the area's size.
constexpr int kOriginX = 475;
constexpr int kOriginY = 310;
constexpr int kAreaWidth = 950;  // as in kGraphicAreaConfig
constexpr int kAreaHeight = 620;

// A shrinking Lissajous-like spiral with random frequencies, fading from blue
// to red, drawn with the pen rule of curve tracing. It is drawn on a second
// thread, while the panel is built, into a layer of its own: the menu is not
// drawn yet, and the figure has to cover it. Once the menu stands, the layer
// is laid over it and the pen is left as the figure leaves it.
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

  // Starts drawing the figure into its layer on a second thread, with ws's
  // pen as it is now.
  void Start() {
    pen_ = {0, ws.penX, ws.penY};
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    try {
      worker_ = std::thread([this] { DrawLayer(); });
    } catch (const std::system_error&) {
      // No thread to be had: Draw draws the layer itself.
    }
#endif
  }

  // Lays the figure over the current area and leaves ws's pen and the
  // area's pen where drawing it there would have left them.
  void Draw() {
    if (worker_.joinable()) {
      worker_.join();
    } else if (!drawn_) {
      DrawLayer();
    }
    kit::Area* area = kit::CurrentArea();
    if (area && lines_ > 0) {
      area->picture->Overlay(layer_, kClear, left_, top_, right_, bottom_);
      area->dirty = true;
    }
    // The layer's memory is given back, ready for the next picture.
    layer_ = kit::Picture(kAreaWidth, kAreaHeight, kClear);
    if (moved_) MoveTo(areaPenX_, areaPenY_);
    ws.penState = pen_.state;
    ws.penX = pen_.x;
    ws.penY = pen_.y;
    ws.scaleX = ws.scaleY = 20.0;
    ws.curX = curX_;
  }

 private:
  // No colour of the figure: the layer's pixels it has not drawn.
  static constexpr std::uint32_t kClear = 0xFF000000u;

  struct Pen {
    int state = 0;  // as ws.penState when the figure starts
    int x = 0;
    int y = 0;
  };

  // The figure's points for x = 0, 1/20000, ... up to t_ (x summed step by
  // step), at the scale 20, through the pen rule into the layer.
  void DrawLayer() {
    const double scale = 20.0;
    const double step = 0.001 / scale;
    bool drewLast = false;  // the last step drew a line to the pen's pixel
    int lastK = -1;
    Color colour = 0;
    Color lastColour = 0;
    double x = 0.0;
    while (x <= t_) {
      const double r = 10 - x;
      const int px = Pixel(kOriginX - num::SinNear(a_ * x) * (r * scale),
                           [&] { return kOriginX - num::Sin(a_ * x) * (r * scale); });
      const int py = Pixel(kOriginY - num::CosNear(b_ * x) * (r * scale),
                           [&] { return kOriginY - num::Cos(b_ * x) * (r * scale); });
      const int k = kit::TruncToInt(25 * x);  // 0 to 250
      if (k != lastK) {
        colour = MakeColor(static_cast<unsigned>(k), 0, static_cast<unsigned>(255 - k));
        lastK = k;
      }
      // Most steps stay on the pixel just drawn: a line from it to itself in
      // the colour it already has changes nothing, so the pen is spared it.
      if (!(drewLast && colour == lastColour && px == pen_.x && py == pen_.y)) {
        const bool drawing = pen_.state == 2;
        PenRule(
            pen_.state, pen_.x, pen_.y, 2 * kOriginY, px, py,
            [this](int toX, int toY) { SetAreaPen(toX, toY); },
            [this, colour](int toX, int toY) {
              layer_.DrawLine(areaPenX_, areaPenY_, toX, toY, colour);
              Cover(areaPenX_, areaPenY_);
              Cover(toX, toY);
              ++lines_;
              SetAreaPen(toX, toY);
            });
        drewLast = drawing && pen_.state == 2;
        lastColour = colour;
      }
      x = x + step;
    }
    curX_ = x;
    drawn_ = true;
  }

  void SetAreaPen(int x, int y) {
    areaPenX_ = x;
    areaPenY_ = y;
    moved_ = true;
  }

  // Widens the box of drawn pixels to (x, y).
  void Cover(int x, int y) {
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
  }

  // The integer part of a coordinate `near` formed with the quick sine or
  // cosine: theirs unless `near` lies within kEdge of a whole number, where
  // `exact` forms it with the exact ones. Their error (kNearError, times a
  // radius of at most 200) moves a coordinate by far less than kEdge. The
  // pen takes only a point's pixel, so it gets the pixel; the points lie
  // within 200 pixels of the origin, so every pixel fits an int.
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
  kit::Picture layer_{kAreaWidth, kAreaHeight, kClear};
  Pen pen_;                             // ws's pen as the figure leaves it
  int areaPenX_ = 0, areaPenY_ = 0;     // the area's pen, where it moved last
  bool moved_ = false;
  long lines_ = 0;                      // lines drawn into the layer
  int left_ = kAreaWidth, top_ = kAreaHeight, right_ = -1, bottom_ = -1;
  double curX_ = 0.0;
  bool drawn_ = false;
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
  // The figure is drawn while the panel and the menu are built; the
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
