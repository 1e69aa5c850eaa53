// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its panel widgets, its place on the screen, the status
// line, help, and the keys that belong to the console while a read waits.
#include "platform/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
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
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <string>

#include "platform/core/layout.h"
#include "platform/core/terminal.h"
#include "platform/qt/area_view.h"
#include "platform/qt/console_keys.h"
#include "platform/qt/help_window.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/updown.h"
#include "platform/qt/worksheet_actions.h"

namespace qtfront {

namespace {

// The client area: the layout's pixels, where a left press anywhere that no
// control takes is the window's click.
class ClientArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      const QPoint p = event->position().toPoint();
      kit::PostClick(p.x(), p.y());
    }
    QWidget::mousePressEvent(event);
  }
};

constexpr int kStatusMargin = 3;  // between the area and the status line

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

  area_ = new AreaView(client_, system_.texts);
  connect(area_, &AreaView::PictureSaved, this, [this](const QString& path) {
    ShowStatus(QString::fromUtf8(system_.texts.pictureSavedStatus).arg(path));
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
  helpButton->setToolTip(QString::fromUtf8(system_.texts.helpTip));
  helpButton->setFocusPolicy(Qt::NoFocus);
  helpButton->setGeometry(content_.width() - 40, kit::kLayoutTop, 28, kit::kControlHeight);
  connect(helpButton, &QToolButton::clicked, this, &MainWindow::ShowHelp);

  qApp->installEventFilter(this);
  FitToScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildPanel(kit::Form& form) {
  const kit::SystemControls& controls = system_.controls;
  using Kind = kit::PlacedControl::Kind;
  std::map<std::string, QWidget*> focusable;  // by control name
  std::map<std::string, QPushButton*> buttons;
  UpDownField* selector = nullptr;
  for (kit::Control& control : form.controls) {
    const kit::PlacedControl& p = control.place;
    QString name = QString::fromStdString(p.name);
    switch (p.kind) {
      case Kind::Label: {
        auto* label = new QLabel(QString::fromStdString(p.text), client_);
        // Centred on the height of the buttons beside it.
        label->adjustSize();
        label->setGeometry(p.x, p.y, label->width(), kit::kControlHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        label->show();
        break;
      }
      case Kind::Button: {
        auto* button = new QPushButton(QString::fromStdString(p.text), client_);
        button->setObjectName(name);
        button->setGeometry(p.x, p.y, p.width, p.height);
        button->setFocusPolicy(Qt::TabFocus);
        std::string controlName = p.name;
        connect(button, &QPushButton::clicked, this,
                [&form, controlName] { kit::PressButton(form, controlName); });
        button->show();
        focusable[p.name] = button;
        buttons[p.name] = button;
        break;
      }
      case Kind::UpDown: {
        auto* updown = new UpDownField(form, p.name, client_);
        updown->setObjectName(name);
        updown->setGeometry(p.x, p.y, p.width, p.height);
        updown->show();
        focusable[p.name] = updown->Field();
        if (p.name == controls.selector) selector = updown;
        break;
      }
      case Kind::Terminal: {
        auto* view = new TerminalView(*control.terminal, control.font, p.scrollback > 0,
                                      system_.texts, client_);
        view->setObjectName(name);
        view->move(p.x, p.y);
        view->show();
        terminals_.push_back(view);
        if (kit::IsConsole(control.terminal.get())) console_ = view;
        if (!p.logfile.empty()) {
          const QString path = QFileInfo(QString::fromStdString(p.logfile)).absoluteFilePath();
          ShowStatus(QString::fromUtf8(control.terminal->Logging()
                                           ? system_.texts.logStatus
                                           : system_.texts.logMissingStatus)
                         .arg(path));
        }
        break;
      }
      case Kind::HLine: {
        auto* line = new QFrame(client_);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(p.x, p.y, p.width, p.height);
        line->show();
        break;
      }
    }
  }
  for (TerminalView* view : terminals_) view->SetConsole(view == console_);
  area_->raise();

  if (auto start = buttons.find(controls.start); selector && start != buttons.end()) {
    QPushButton* button = start->second;
    selector->SetEnterAction([button] { button->click(); });
  }
  QWidget* previous = nullptr;
  for (const char* name : controls.tabOrder) {
    auto found = focusable.find(name);
    if (found == focusable.end()) continue;
    if (previous) setTabOrder(previous, found->second);
    previous = found->second;
  }
  if (previous && console_) setTabOrder(previous, console_);
}

void MainWindow::Refresh() {
  for (TerminalView* view : terminals_) view->Refresh();
  area_->Refresh();
  PlaceStatus();
  if (kit::SavedPictures() != savedPictures_) {
    savedPictures_ = kit::SavedPictures();
    const QString name = QString::fromStdString(kit::LastSavedPicture());
    ShowStatus(QString::fromUtf8(system_.texts.pictureSavedStatus)
                   .arg(QFileInfo(name).absoluteFilePath()));
  }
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
  if (!iconName_.isEmpty()) QApplication::setWindowIcon(QIcon::fromTheme(iconName_));
}

void MainWindow::ShowHelp() {
  if (!help_) help_ = new HelpWindow(this, system_.texts);
  help_->show();
  help_->raise();
  help_->activateWindow();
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
  for (int round = 0; round < 2; ++round) {
    hBar = content_.width() + (vBar ? barWidth : 0) > maxWidth;
    vBar = content_.height() + (hBar ? barHeight : 0) > maxHeight;
  }
  const QSize full(content_.width() + (vBar ? barWidth : 0),
                   content_.height() + (hBar ? barHeight : 0));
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
    FitToScreen();
  }
  return result;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // While a read waits, the answer's keys reach the console from any
  // control of this window: a pupil who pressed a button and types does not
  // change the up-down field.
  if (event->type() != QEvent::KeyPress || !console_ || watched == console_ ||
      !kit::ReadPending()) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (!widget || widget->window() != this || !IsConsoleKey(key)) return false;
  FocusConsole();
  QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                 key->isAutoRepeat(), static_cast<quint16>(key->count()));
  QCoreApplication::sendEvent(console_, &copy);
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  kit::EndRun();
  event->accept();
}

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
  const QRect place(x, y, width, height);
  if (status_->geometry() == place) return;
  status_->setGeometry(place);
  ShowStatus(statusText_);
}

}  // namespace qtfront
