// Terminal views: the kept rows rendered cell by cell in the bitmap font.
#include "platform/qt/terminal_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/layout.h"
#include "platform/core/terminal.h"

namespace qtfront {

namespace {
constexpr int kFrame = kit::kTerminalFrame;
constexpr int kScrollBarWidth = 14;
}  // namespace

TerminalView::TerminalView(kit::Terminal* terminal, const kit::BitmapFont* font, bool scrollBar,
                           QWidget* parent)
    : QWidget(parent), terminal_(terminal), font_(font) {
  int width = terminal_->Columns() * CellWidth() + 2 * kFrame;
  int height = terminal_->VisibleLines() * CellHeight() + 2 * kFrame;
  if (scrollBar) {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(width, 0, kScrollBarWidth, height);
    scroll_->setRange(0, 0);
    scroll_->setPageStep(terminal_->VisibleLines());
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
    width += kScrollBarWidth;
  }
  setFixedSize(width, height);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int TerminalView::CellWidth() const { return font_ ? font_->CellWidth() : 1; }
int TerminalView::CellHeight() const { return font_ ? font_->CellHeight() : 1; }

void TerminalView::SetConsole(bool console) {
  console_ = console;
  setFocusPolicy(console ? Qt::StrongFocus : Qt::NoFocus);
}

void TerminalView::Refresh() {
  if (terminal_->Revision() == revision_) return;
  revision_ = terminal_->Revision();
  int lines = terminal_->VisibleLines();
  int maxTop = std::max(0, terminal_->RowCount() - lines);
  if (scroll_) {
    // Stay at the newest rows unless the user scrolled back.
    bool atEnd = scroll_->value() >= scroll_->maximum();
    scroll_->setRange(0, maxTop);
    if (atEnd) scroll_->setValue(maxTop);
  }
  update();
}

void TerminalView::paintEvent(QPaintEvent*) {
  int cols = terminal_->Columns();
  int lines = terminal_->VisibleLines();
  int cw = CellWidth();
  int ch = CellHeight();
  if (image_.width() != cols * cw || image_.height() != lines * ch) {
    image_ = QImage(cols * cw, lines * ch, QImage::Format_RGB32);
  }
  image_.fill(Qt::white);
  int rows = terminal_->RowCount();
  int top = scroll_ ? scroll_->value() : std::max(0, rows - lines);
  for (int line = 0; line < lines && top + line < rows; ++line) {
    std::string_view row = terminal_->Row(top + line);
    for (int c = 0; c < cols && c < static_cast<int>(row.size()); ++c) {
      const std::uint8_t* glyph =
          font_ ? font_->Glyph(static_cast<std::uint8_t>(row[static_cast<size_t>(c)])) : nullptr;
      if (!glyph) continue;
      for (int gy = 0; gy < font_->CellHeight() && gy < ch; ++gy) {
        auto* scan = reinterpret_cast<QRgb*>(image_.scanLine(line * ch + gy));
        for (int gx = 0; gx < font_->CellWidth() && gx < cw; ++gx) {
          if (glyph[gy * font_->CellWidth() + gx]) scan[c * cw + gx] = qRgb(0, 0, 0);
        }
      }
    }
  }
  QPainter painter(this);
  int frameWidth = cols * cw + 2 * kFrame;
  painter.fillRect(0, 0, frameWidth, height(), Qt::white);
  painter.drawImage(kFrame, kFrame, image_);
  // The caret of the console while a read waits for a line.
  if (console_ && kit::ReadPending() && top + lines >= rows) {
    int line = rows - 1 - top;
    int col = std::min(terminal_->CursorColumn(), cols - 1);
    painter.fillRect(kFrame + col * cw, kFrame + line * ch + ch - 3, cw, 2,
                     hasFocus() ? Qt::black : Qt::gray);
  }
  painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80));
  painter.drawRect(0, 0, frameWidth - 1, height() - 1);
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (!console_) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Backspace:
      kit::ConsoleBackspace();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      kit::ConsoleEnter();
      break;
    default: {
      const QString text = event->text();
      for (char32_t code : text.toUcs4()) {
        int byte = kit::UnicodeToCp1252(code);
        if (byte >= 0) kit::ConsoleKey(static_cast<std::uint8_t>(byte));
      }
      if (text.isEmpty()) return QWidget::keyPressEvent(event);
    }
  }
  Refresh();
  update();
}

void TerminalView::wheelEvent(QWheelEvent* event) {
  if (!scroll_) return QWidget::wheelEvent(event);
  int steps = event->angleDelta().y() / 120;
  scroll_->setValue(scroll_->value() - steps);
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  if (console_) setFocus(Qt::MouseFocusReason);
  event->accept();
}

void TerminalView::focusInEvent(QFocusEvent*) { update(); }
void TerminalView::focusOutEvent(QFocusEvent*) { update(); }

}  // namespace qtfront
