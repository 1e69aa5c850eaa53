// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: panel widgets placed by the layout engine, the graphic
// area as the screen shows it, and a status line below it. The client area
// keeps the layout's size and scrolls inside the window where the screen is
// smaller.
#pragma once

#include <QMargins>
#include <QScrollArea>
#include <QSize>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/system.h"

class QLabel;

namespace qtfront {

class TerminalView;
class AreaView;
class HelpWindow;
class Announcer;

class MainWindow : public QScrollArea {
  Q_OBJECT
 public:
  // The window shows `system`'s texts, and Enter and Tab reach its controls.
  MainWindow(const kit::Window& config, const kit::SystemDescription& system);
  ~MainWindow() override;
  // Creates the widgets of the placed controls.
  void BuildPanel(kit::Form& form);
  // Repaints whatever changed in the core since the last refresh.
  void Refresh();
  void FocusConsole();
  void ShowHelp();
  // The application's icon, by its name in the icon theme (none when empty).
  void SetIconName(const QString& name) { iconName_ = name; }
  // What the first picture does without, set up right after the window's
  // first paint: the icon (walking the icon theme costs more than the whole
  // panel), the picture's context menu and the help key. Once.
  void CompleteSetUp();
  // The client area in the layout's pixels (the origin of clicks).
  QWidget* Client() const { return client_; }
  // Sizes and places the window so that it, frame included, lies on its
  // screen: the configured size where it fits, scroll bars where not.
  void FitToScreen();
  // The user's zoom, 1 to kMaxZoom times the layout (Ctrl+Plus, Ctrl+Minus,
  // Ctrl+0), kept for the next start.
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);
  // Logical pixels per layout pixel, and the whole number of device pixels
  // each layout pixel takes.
  qreal Scale() const { return scale_; }
  int Factor() const { return factor_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QMargins FrameMargins() const;
  void ShowStatus(const QString& text);
  // Shows the core's status when it has a new one.
  void ShowCoreStatus();
  void PlaceStatus();
  // Sizes and places everything in the client for the screen and the zoom.
  void ApplyScale();
  // Announces what the terminals were written since the last refresh.
  void Announce();
  // Opens the context menu of the widget with the keyboard focus.
  bool OpenContextMenu();

  const kit::SystemDescription& system_;
  QSize content_;                 // the client area's size in layout pixels
  // A widget's place in layout pixels, and whether its text is fitted into
  // it: a label's up to the next control on its row (`room`).
  enum class Fit { kNone, kLabel, kButton };
  struct Placed {
    QWidget* widget;
    QRect layout;
    Fit fit;
    int room;
  };
  std::vector<Placed> placed_;
  std::vector<class UpDownField*> updowns_;
  int zoom_ = 1;
  int factor_ = 1;
  qreal scale_ = 1;
  int centreXPercent_, centreYPercent_;
  QMargins fittedFrame_;          // the frame margins the last fit assumed
  QWidget* client_;
  std::vector<TerminalView*> terminals_;
  TerminalView* console_ = nullptr;
  AreaView* area_ = nullptr;
  Announcer* announcer_ = nullptr;
  class QTimer* crossHairPause_ = nullptr;
  kit::Form* form_ = nullptr;  // the panel, once built
  // The panel's widgets that take the keyboard focus, by their stop in the
  // core's Tab order (a control's index, or the drawing area).
  std::map<const QWidget*, int> stops_;
  QString iconName_;
  bool setUpComplete_ = false;
  QLabel* status_ = nullptr;
  QString statusText_;            // the status line unelided
  HelpWindow* help_ = nullptr;
  std::uint64_t statusRevision_ = 0;  // of the core's status the line shows
};

}  // namespace qtfront
