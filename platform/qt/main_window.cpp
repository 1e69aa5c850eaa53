// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its panel widgets, its place on the screen, the status
// line, help, and where a key goes, as the core's rule says.
#include "platform/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <string>

#include "platform/core/cross_hair.h"
#include "platform/core/keyboard.h"
#include "platform/core/layout.h"
#include "platform/core/spoken.h"
#include "platform/core/status_line.h"
#include "platform/core/terminal.h"
#include "platform/qt/accessible.h"
#include "platform/qt/area_view.h"
#include "platform/qt/console_keys.h"
#include "platform/qt/help_window.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/updown.h"
#include "platform/qt/worksheet_actions.h"
#include "platform/qt/zoom.h"

namespace qtfront {

using kit::Text;

namespace {

// The client area: the layout's pixels, drawn `scale` logical pixels
// large, where a left press anywhere that no control takes is the window's
// click.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;
  qreal scale = 1;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      const QPointF p = event->position() / scale;
      kit::PostClick(static_cast<int>(std::floor(p.x() + 1e-6)),
                     static_cast<int>(std::floor(p.y() + 1e-6)));
    }
    QWidget::mousePressEvent(event);
  }
};

// Where the zoom is remembered between starts.
constexpr const char* kZoomSetting = "window/zoom";

constexpr int kStatusMargin = 3;  // between the area and the status line
constexpr int kNoStop = -2;       // a widget that is no stop of the Tab order

bool IsContextMenuKey(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

}  // namespace

MainWindow::MainWindow(const kit::Window& config, const kit::SystemDescription& system)
    : system_(system),
      content_(config.width, config.height),
      centreXPercent_(config.centreXPercent),
      centreYPercent_(config.centreYPercent),
      client_(new ClientArea) {
  setWindowTitle(QString::fromStdString(config.title));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(config.background));
  setPalette(pal);
  client_->setPalette(pal);
  client_->setAutoFillBackground(true);
  client_->setFixedSize(content_);
  setWidget(client_);
  viewport()->setPalette(pal);
  viewport()->setAutoFillBackground(true);

  InstallAccessibility();
  area_ = new AreaView(client_, system_);
  announcer_ = new Announcer(this);
  // Where the cross-hair stands is said once the keys rest a moment.
  crossHairPause_ = new QTimer(this);
  crossHairPause_->setSingleShot(true);
  crossHairPause_->setInterval(kit::kCrossHairRestMs);
  connect(area_, &AreaView::CrossHairMoved, crossHairPause_, qOverload<>(&QTimer::start));
  connect(crossHairPause_, &QTimer::timeout, this, [this] {
    if (area_->hasFocus()) announcer_->Say(area_->CrossHairSaid());
  });
  // What the tone played, for the reader and on the status line.
  connect(area_, &AreaView::ToneTold, this, [this](const QString& said) {
    announcer_->Say(said);
    ShowStatus(said);
  });
  connect(area_, &AreaView::PictureSaved, this, [this](const QString& path) {
    ShowStatus(QString::fromUtf8(system_.texts[Text::pictureSavedStatus]).arg(path));
  });
  // The rest of the set-up follows the picture's first paint, at the next
  // pass of the event loop.
  connect(area_, &AreaView::FirstPainted, this,
          [this] { QTimer::singleShot(0, this, &MainWindow::CompleteSetUp); });

  status_ = new QLabel(client_);
  status_->setObjectName("status");
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setFocusPolicy(Qt::NoFocus);
  PlaceStatus();

  auto* helpButton = new QToolButton(client_);
  helpButton->setObjectName("help");
  helpButton->setText("?");
  helpButton->setToolTip(QString::fromUtf8(system_.texts[Text::helpTip]));
  helpButton->setFocusPolicy(Qt::NoFocus);
  placed_.push_back(
      {helpButton, QRect(content_.width() - 40, kit::kLayoutTop, 28, kit::kControlHeight),
       Fit::kButton, 28});
  connect(helpButton, &QToolButton::clicked, this, &MainWindow::ShowHelp);

  zoom_ = std::clamp(QSettings().value(kZoomSetting, 1).toInt(), 1, kMaxZoom);
  qApp->installEventFilter(this);
  ApplyScale();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildPanel(kit::Form& form) {
  form_ = &form;
  const kit::SystemControls& controls = system_.controls;
  using Kind = kit::PlacedControl::Kind;
  std::vector<QWidget*> focusable(form.controls.size(), nullptr);  // by control index
  for (std::size_t index = 0; index < form.controls.size(); ++index) {
    kit::Control& control = form.controls[index];
    const kit::PlacedControl& p = control.place;
    QString name = QString::fromStdString(p.name);
    switch (p.kind) {
      case Kind::Label: {
        auto* label = new QLabel(QString::fromStdString(p.text), client_);
        // Centred on the height of the buttons beside it; its room reaches
        // to the next control on its row.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        placed_.push_back({label, QRect(p.x, p.y, 0, kit::kControlHeight), Fit::kLabel, 0});
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        label->show();
        break;
      }
      case Kind::Button: {
        auto* button = new QPushButton(QString::fromStdString(p.text), client_);
        button->setObjectName(name);
        placed_.push_back({button, QRect(p.x, p.y, p.width, p.height), Fit::kButton, p.width});
        button->setFocusPolicy(Qt::TabFocus);
        std::string controlName = p.name;
        connect(button, &QPushButton::clicked, this,
                [&form, controlName] { kit::PressButton(form, controlName); });
        button->show();
        focusable[index] = button;
        break;
      }
      case Kind::UpDown: {
        auto* updown = new UpDownField(form, p.name, client_);
        updown->setObjectName(name);
        placed_.push_back({updown, QRect(p.x, p.y, p.width, p.height), Fit::kNone, 0});
        updowns_.push_back(updown);
        updown->show();
        focusable[index] = updown->Field();
        if (p.name == controls.selector) {
          updown->SetAccessibleNames(QString::fromUtf8(system_.texts[Text::selectorName]),
                                     QString::fromUtf8(system_.texts[Text::stepUp]),
                                     QString::fromUtf8(system_.texts[Text::stepDown]));
          updown->SetSpokenValue([this, &form] {
            return QString::fromStdString(kit::SelectorValueText(form, system_));
          });
        }
        break;
      }
      case Kind::Terminal: {
        auto* view = new TerminalView(*control.terminal, control.font, p.scrollback > 0, system_,
                                      client_);
        view->setObjectName(name);
        placed_.push_back({view, QRect(p.x, p.y, 0, 0), Fit::kNone, 0});
        view->show();
        terminals_.push_back(view);
        focusable[index] = view;
        for (const kit::TerminalVoice& voice : system_.voices) {
          if (p.name != voice.terminal) continue;
          view->setAccessibleName(QString::fromUtf8(voice.name));
          view->setAccessibleDescription(QString::fromUtf8(voice.description));
        }
        if (view->IsConsole()) console_ = view;
        break;
      }
      case Kind::HLine: {
        auto* line = new QFrame(client_);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        placed_.push_back({line, QRect(p.x, p.y, p.width, p.height), Fit::kNone, 0});
        line->show();
        break;
      }
    }
  }
  // A label's room: up to the next control that its row reaches.
  for (Placed& label : placed_) {
    if (label.fit != Fit::kLabel) continue;
    label.room = content_.width() - label.layout.x();
    for (const kit::Control& control : form.controls) {
      const kit::PlacedControl& p = control.place;
      const int height = p.kind == Kind::Terminal ? kit::kControlHeight : std::max(p.height, 1);
      if (p.x <= label.layout.x() || p.kind == Kind::HLine ||
          p.y >= label.layout.bottom() || p.y + height <= label.layout.y()) {
        continue;
      }
      label.room = std::min(label.room, p.x - label.layout.x());
    }
    label.layout.setWidth(label.room);
  }
  ApplyScale();
  area_->raise();
  ShowCoreStatus();

  // Tab visits the panel in the core's order.
  std::vector<QWidget*> order;
  for (int stop : kit::FocusOrder(form, system_)) {
    QWidget* widget = stop == kit::kFocusArea ? area_ : focusable[static_cast<std::size_t>(stop)];
    if (!widget) continue;
    stops_[widget] = stop;
    order.push_back(widget);
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  // The keyboard starts at the first control.
  if (!order.empty()) order.front()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::Refresh() {
  for (TerminalView* view : terminals_) view->Refresh();
  area_->Refresh();
  Announce();
  PlaceStatus();
  ShowCoreStatus();
}

void MainWindow::ShowCoreStatus() {
  if (!form_) return;
  const kit::StatusLine status = kit::Status(*form_, system_.texts, true);
  if (status.revision == statusRevision_) return;
  statusRevision_ = status.revision;
  ShowStatus(QString::fromStdString(status.text));
}

void MainWindow::Announce() {
  // Taken at every refresh, so that nothing is said late or twice; one
  // announcement in the order written, which a reader speaks whole.
  if (!form_) return;
  const std::string said = kit::TakeAnnouncement(*form_, system_);
  if (!said.empty()) announcer_->Say(QString::fromStdString(said));
}

void MainWindow::FocusConsole() {
  if (!console_) return;
  console_->setFocus(Qt::OtherFocusReason);
  ensureWidgetVisible(console_);
}

void MainWindow::CompleteSetUp() {
  if (setUpComplete_) return;
  setUpComplete_ = true;
  area_->AddActions();
  area_->addActions(MakeWorksheetActions(area_, system_));
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  connect(helpKey, &QShortcut::activated, this, &MainWindow::ShowHelp);
  // Ctrl+Plus (on the main keys, with Shift, or on the keypad), Ctrl+Minus
  // and Ctrl+0 zoom.
  const struct {
    QKeySequence key;
    int zoom;  // 0: back to 1x
  } zoomKeys[] = {
      {QKeySequence(Qt::ControlModifier | Qt::Key_Plus), 1},
      {QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Plus), 1},
      {QKeySequence(Qt::ControlModifier | Qt::Key_Equal), 1},
      {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus), 1},
      {QKeySequence(Qt::ControlModifier | Qt::Key_Minus), -1},
      {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus), -1},
      {QKeySequence(Qt::ControlModifier | Qt::Key_0), 0},
      {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0), 0},
  };
  for (const auto& k : zoomKeys) {
    auto* shortcut = new QShortcut(k.key, this);
    shortcut->setObjectName("zoom");
    const int step = k.zoom;
    connect(shortcut, &QShortcut::activated, this,
            [this, step] { SetZoom(step == 0 ? 1 : zoom_ + step); });
  }
  // A screen of another pixel ratio takes its own whole factor.
  if (QWindow* handle = windowHandle()) {
    connect(handle, &QWindow::screenChanged, this, [this] { ApplyScale(); });
  }
  if (!iconName_.isEmpty()) QApplication::setWindowIcon(QIcon::fromTheme(iconName_));
}

void MainWindow::ShowHelp() {
  if (!help_) help_ = new HelpWindow(this, system_.texts);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void MainWindow::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  QSettings().setValue(kZoomSetting, zoom_);
  ApplyScale();
}

void MainWindow::ApplyScale() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const qreal dpr = screen->devicePixelRatio();
  const QMargins frame = FrameMargins();
  const int base =
      BaseFactor(dpr, screen->logicalDotsPerInchY(), screen->availableGeometry().size() * dpr,
                 content_, QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) * dpr);
  factor_ = base * zoom_;
  scale_ = factor_ / dpr;
  static_cast<ClientArea*>(client_)->scale = scale_;
  client_->setFixedSize(ScaledSize(content_, scale_));
  // The panel's text keeps its proportion to the layout at every size: the
  // desktop's font as it would be without the screen's enlargement, times
  // the factor.
  QFont font = QApplication::font();
  const qreal enlargement = dpr * screen->logicalDotsPerInchY() / 96.0;
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor_ / enlargement);
  } else {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_))));
  }
  client_->setFont(font);
  // Text never clips: where a caption does not fit its place, its font
  // shrinks until it does.
  const int margin = static_cast<int>(std::lround(4 * scale_));
  for (const Placed& p : placed_) {
    if (auto* view = qobject_cast<TerminalView*>(p.widget)) {
      view->SetScale(scale_);
      view->move(ScaledRect(p.layout, scale_).topLeft());
      continue;
    }
    const QRect place = ScaledRect(p.layout, scale_);
    p.widget->setGeometry(place);
    if (p.fit == Fit::kNone) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(p.widget)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(p.widget)) text = button->text();
    const int inset = p.fit == Fit::kButton ? margin : 0;
    p.widget->setFont(FittedFont(font, text, place.size() - QSize(0, p.fit == Fit::kButton ? 4 : 0),
                                 inset));
  }
  for (UpDownField* updown : updowns_) updown->SetScale(scale_);
  area_->SetScale(scale_);
  PlaceStatus();
  FitToScreen();
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
    ensureWidgetVisible(focus);
  }
}

QMargins MainWindow::FrameMargins() const {
  const QRect inner = geometry();
  const QRect outer = frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void MainWindow::FitToScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QMargins frame = FrameMargins();
  fittedFrame_ = frame;
  const int maxWidth = avail.width() - frame.left() - frame.right();
  const int maxHeight = avail.height() - frame.top() - frame.bottom();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  // A scroll bar in one direction takes room from the other: settled after
  // two rounds.
  bool hBar = false, vBar = false;
  const QSize content = client_->size();
  for (int round = 0; round < 2; ++round) {
    hBar = content.width() + (vBar ? barWidth : 0) > maxWidth;
    vBar = content.height() + (hBar ? barHeight : 0) > maxHeight;
  }
  const QSize full(content.width() + (vBar ? barWidth : 0),
                   content.height() + (hBar ? barHeight : 0));
  const QSize size(std::min(full.width(), maxWidth), std::min(full.height(), maxHeight));
  setMaximumSize(full);
  resize(size);
  // The frame's centre at the configured fraction of the screen, then moved
  // as far as needed to keep the whole frame, title bar included, on it.
  const int frameWidth = size.width() + frame.left() + frame.right();
  const int frameHeight = size.height() + frame.top() + frame.bottom();
  int x = avail.x() + avail.width() * centreXPercent_ / 100 - frameWidth / 2;
  int y = avail.y() + avail.height() * centreYPercent_ / 100 - frameHeight / 2;
  x = std::max(avail.left(), std::min(x, avail.left() + avail.width() - frameWidth));
  y = std::max(avail.top(), std::min(y, avail.top() + avail.height() - frameHeight));
  move(x, y);
}

bool MainWindow::event(QEvent* event) {
  const bool result = QScrollArea::event(event);
  // A window manager frames the window only once it is shown: fit again
  // when its frame turns out other than the last fit assumed.
  if ((event->type() == QEvent::Show || event->type() == QEvent::Move) &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
      FrameMargins() != fittedFrame_) {
    ApplyScale();
  }
  return result;
}

bool MainWindow::OpenContextMenu() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != this) return false;
  // At the cross-hair in the picture, elsewhere in the widget's middle.
  const QPoint at = focus == area_ ? area_->CrossHairPoint() : focus->rect().center();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
  QCoreApplication::sendEvent(focus, &menu);
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (!widget || widget->window() != this || !form_) return false;
  // Shift+F10 and the Menu key open the focused widget's context menu.
  if (IsContextMenuKey(key)) return OpenContextMenu();
  // A key is decided where it arrives (a stop of the Tab order, or the
  // widget with the focus), not again on its way up to the parents.
  const auto stop = stops_.find(widget);
  QWidget* focus = QApplication::focusWidget();
  if (stop == stops_.end() && widget != focus && !(focus == nullptr && widget == this)) {
    return false;
  }
  const kit::KeyPress press = KeyPressOf(key);
  const kit::Focus at =
      kit::FocusOf(*form_, system_, stop == stops_.end() ? kNoStop : stop->second);
  const kit::KeyAction action = kit::KeyTarget(at, press);
  switch (action) {
    case kit::KeyAction::kNone: return false;
    case kit::KeyAction::kConsole:
      // The answer's keys reach the console from any control: a pupil who
      // pressed a button and types does not change the up-down field.
      if (!console_) return false;
      if (widget != console_) FocusConsole();
      console_->Type(key);
      return true;
    case kit::KeyAction::kStepUp:
    case kit::KeyAction::kStepDown:
      for (UpDownField* updown : updowns_) {
        if (updown->Field() == widget) updown->Step(action == kit::KeyAction::kStepUp ? 1 : -1);
      }
      return true;
    case kit::KeyAction::kPressStart:
      kit::PressButton(*form_, system_.controls.start);
      return true;
    case kit::KeyAction::kPress:
      if (auto* button = qobject_cast<QPushButton*>(widget)) button->click();
      return true;
    case kit::KeyAction::kCrossHair:
      area_->MoveCrossHair(*press.key, press.modifiers);
      return true;
    case kit::KeyAction::kClick:
      area_->ClickCrossHair();
      return true;
    case kit::KeyAction::kTone:
      area_->PlayTone();
      return true;
    default:
      if (auto* view = qobject_cast<TerminalView*>(widget)) view->Act(action);
      return true;
  }
}

// Accepting hides the window but does not delete it; QtFrontEnd owns it until WindowClosed.
void MainWindow::closeEvent(QCloseEvent* event) {
  kit::EndRun();
  event->accept();
}

// Keeps the full text so that PlaceStatus can shorten it anew when the width changes. Cutting in
// the middle leaves the start of the message and the end of a path readable.
void MainWindow::ShowStatus(const QString& text) {
  statusText_ = text;
  status_->setToolTip(text);
  status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, status_->width()));
}

void MainWindow::PlaceStatus() {
  // Below the graphic area and aligned with it; at the client's foot.
  const kit::Picture* screen = kit::ScreenPicture();
  const int x = screen ? kit::ScreenX() : kit::kLayoutLeft;
  const int width = screen ? screen->Width() : content_.width() - 2 * kit::kLayoutLeft;
  const int height = kit::kControlHeight;
  int y = content_.height() - height - kStatusMargin;
  if (screen) y = std::min(y, kit::ScreenY() + screen->Height() + kStatusMargin);
  const QRect place = ScaledRect(QRect(x, y, width, height), scale_);
  if (status_->geometry() == place) return;
  status_->setGeometry(place);
  ShowStatus(statusText_);
}

}  // namespace qtfront
