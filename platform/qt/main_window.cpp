// The main window and its panel widgets.
#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/area_view.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/updown.h"

namespace qtfront {

MainWindow::MainWindow(const kit::Window& config) {
  setWindowTitle(QString::fromStdString(config.title));
  setFixedSize(config.width, config.height);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(config.background));
  setPalette(pal);
  setAutoFillBackground(true);
  // The window's centre at the configured fraction of the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect avail = screen->availableGeometry();
    int cx = avail.x() + avail.width() * config.centreXPercent / 100;
    int cy = avail.y() + avail.height() * config.centreYPercent / 100;
    move(cx - config.width / 2, cy - config.height / 2);
  }
  area_ = new AreaView(this);
}

void MainWindow::BuildPanel(kit::Form& form) {
  using Kind = kit::PlacedControl::Kind;
  for (kit::Control& control : form.controls) {
    const kit::PlacedControl& p = control.place;
    QString name = QString::fromStdString(p.name);
    switch (p.kind) {
      case Kind::Label: {
        auto* label = new QLabel(QString::fromStdString(p.text), this);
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
        auto* button = new QPushButton(QString::fromStdString(p.text), this);
        button->setObjectName(name);
        button->setGeometry(p.x, p.y, p.width, p.height);
        button->setFocusPolicy(Qt::TabFocus);
        std::string controlName = p.name;
        connect(button, &QPushButton::clicked, this,
                [&form, controlName] { kit::PressButton(form, controlName); });
        button->show();
        break;
      }
      case Kind::UpDown: {
        auto* updown = new UpDownField(form, p.name, p.min, p.max, this);
        updown->setObjectName(name);
        updown->setGeometry(p.x, p.y, p.width, p.height);
        updown->show();
        break;
      }
      case Kind::Terminal: {
        auto* view =
            new TerminalView(control.terminal.get(), control.font, p.scrollback > 0, this);
        view->setObjectName(name);
        view->move(p.x, p.y);
        view->show();
        terminals_.push_back(view);
        if (kit::IsConsole(control.terminal.get())) console_ = view;
        break;
      }
      case Kind::HLine: {
        auto* line = new QFrame(this);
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
}

void MainWindow::Refresh() {
  for (TerminalView* view : terminals_) view->Refresh();
  area_->Refresh();
}

void MainWindow::FocusConsole() {
  if (console_) console_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QPoint p = event->position().toPoint();
    kit::PostClick(p.x(), p.y());
  }
  QWidget::mousePressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  kit::EndRun();
  event->accept();
}

}  // namespace qtfront
