// Terminal views: the kept rows rendered cell by cell in the bitmap font,
// scrolling, selection and copy, and the console's keys.
#include "platform/qt/terminal_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/layout.h"
#include "platform/core/terminal.h"

namespace qtfront {

namespace {
constexpr int kFrame = kit::kTerminalFrame;
constexpr int kScrollBarWidth = 14;
constexpr int kWheelLines = 3;       // lines per wheel step
constexpr int kWheelStep = 120;      // angle of one wheel step, in eighths of a degree
const QColor kMarkerColour(0xC0, 0x50, 0x00);

}  // namespace

bool TerminalView::Spot::operator<(const Spot& other) const {
  return row < other.row || (row == other.row && column < other.column);
}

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
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Shown once there is something to scroll back to; its column is kept.
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
      if (value >= scroll_->maximum()) newOutput_ = false;
      update();
    });
    width += kScrollBarWidth;
  }
  setFixedSize(width, height);
  // Any terminal takes the focus by a click, for its scroll and copy keys.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int TerminalView::CellWidth() const { return font_ ? font_->CellWidth() : 1; }
int TerminalView::CellHeight() const { return font_ ? font_->CellHeight() : 1; }

void TerminalView::SetConsole(bool console) {
  console_ = console;
  setFocusPolicy(console ? Qt::StrongFocus : Qt::ClickFocus);
}

int TerminalView::Top() const {
  return scroll_ ? scroll_->value()
                 : std::max(0, terminal_->RowCount() - terminal_->VisibleLines());
}

void TerminalView::ScrollTo(int top) {
  if (scroll_) scroll_->setValue(top);
}

void TerminalView::Refresh() {
  if (terminal_->Revision() == revision_) return;
  revision_ = terminal_->Revision();
  if (scroll_) {
    // Stay at the newest rows unless the user scrolled back to read.
    const bool atEnd = scroll_->value() >= scroll_->maximum();
    scroll_->setRange(0, std::max(0, terminal_->RowCount() - terminal_->VisibleLines()));
    scroll_->setVisible(scroll_->maximum() > 0);
    if (atEnd) {
      scroll_->setValue(scroll_->maximum());
    } else {
      newOutput_ = true;
    }
  }
  update();
}

// ---- Text ----

QString TerminalView::TextBetween(Spot from, Spot to) const {
  std::string text;
  for (int row = from.row; row <= to.row && row < terminal_->RowCount(); ++row) {
    std::string_view shown = terminal_->Row(row);
    const auto begin = static_cast<std::size_t>(row == from.row ? from.column : 0);
    const auto end = row == to.row ? static_cast<std::size_t>(to.column) : shown.size();
    shown = shown.substr(std::min(begin, shown.size()), end > begin ? end - begin : 0);
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    if (row != from.row) text.push_back('\n');
    text.append(shown);
  }
  return QString::fromStdString(kit::Cp1252ToUtf8(text));
}

bool TerminalView::HasSelection() const {
  return anchor_.row != head_.row || anchor_.column != head_.column;
}

QString TerminalView::SelectedText() const {
  if (!HasSelection()) return {};
  return anchor_ < head_ ? TextBetween(anchor_, head_) : TextBetween(head_, anchor_);
}

QString TerminalView::AllText() const {
  return TextBetween(Spot{0, 0}, Spot{terminal_->RowCount() - 1, terminal_->Columns()});
}

void TerminalView::Copy(const QString& text) const {
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TerminalView::Paste(const QString& text) {
  if (!console_ || text.isEmpty()) return;
  kit::ConsolePaste(text.toStdString());
  ScrollTo(terminal_->RowCount());
  Refresh();
}

// ---- Painting ----

void TerminalView::RenderRows(int top) {
  const int cols = terminal_->Columns();
  const int lines = terminal_->VisibleLines();
  const int cw = CellWidth();
  const int ch = CellHeight();
  if (image_.width() != cols * cw || image_.height() != lines * ch) {
    image_ = QImage(cols * cw, lines * ch, QImage::Format_RGB32);
  }
  image_.fill(Qt::white);
  // The selection, in reading order.
  Spot from = anchor_, to = head_;
  if (to < from) std::swap(from, to);
  const bool selection = HasSelection();
  const QRgb ink = qRgb(0, 0, 0);
  const QRgb selectedInk = palette().color(QPalette::HighlightedText).rgb();
  const QRgb selectedPaper = palette().color(QPalette::Highlight).rgb();
  const int rows = terminal_->RowCount();
  for (int line = 0; line < lines && top + line < rows; ++line) {
    const int row = top + line;
    const std::string_view text = terminal_->Row(row);
    for (int c = 0; c < cols; ++c) {
      const Spot cell{row, c};
      const bool selected = selection && !(cell < from) && cell < to;
      if (selected) {
        for (int gy = 0; gy < ch; ++gy) {
          auto* scan = reinterpret_cast<QRgb*>(image_.scanLine(line * ch + gy));
          std::fill(scan + c * cw, scan + (c + 1) * cw, selectedPaper);
        }
      }
      if (c >= static_cast<int>(text.size()) || !font_) continue;
      const std::uint8_t* glyph = font_->Glyph(static_cast<std::uint8_t>(text[static_cast<size_t>(c)]));
      if (!glyph) continue;
      const QRgb colour = selected ? selectedInk : ink;
      for (int gy = 0; gy < ch; ++gy) {
        auto* scan = reinterpret_cast<QRgb*>(image_.scanLine(line * ch + gy));
        for (int gx = 0; gx < cw; ++gx) {
          if (glyph[gy * cw + gx]) scan[c * cw + gx] = colour;
        }
      }
    }
  }
  // The caret of the console while a read waits for a line: a bar under the
  // cell of the line's cursor.
  if (console_ && kit::ReadPending() && top + lines >= rows && ch >= 3) {
    const int line = rows - 1 - top;
    const int col = std::min(terminal_->CursorColumn(), cols - 1);
    const QRgb colour = hasFocus() ? qRgb(0, 0, 0) : qRgb(0x80, 0x80, 0x80);
    for (int gy = ch - 3; gy < ch - 1; ++gy) {
      auto* scan = reinterpret_cast<QRgb*>(image_.scanLine(line * ch + gy));
      std::fill(scan + col * cw, scan + (col + 1) * cw, colour);
    }
  }
}

QRect TerminalView::TextRect(qreal dpr) const {
  // The largest whole factor the ratio allows: every pixel of the font
  // becomes a square of whole device pixels, none blurred or uneven. Where
  // the ratio is no whole number the rows leave room: they stand at the
  // left, in the middle of the field's height.
  const int factor = std::max(1, static_cast<int>(std::floor(dpr + 1e-6)));
  const int height = terminal_->VisibleLines() * CellHeight();
  const int origin = static_cast<int>(std::lround(kFrame * dpr));
  const int room = static_cast<int>(std::lround(height * dpr)) - height * factor;
  return QRect(origin, origin + room / 2, terminal_->Columns() * CellWidth() * factor,
               height * factor);
}

QRect TerminalView::MarkerRect() const {
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(QStringLiteral("▼ neu")) + 8;
  const int height = std::min(metrics.height() + 2, terminal_->VisibleLines() * CellHeight());
  const int right = kFrame + terminal_->Columns() * CellWidth();
  const int bottom = kFrame + terminal_->VisibleLines() * CellHeight();
  return QRect(right - width - 1, bottom - height - 1, width, height);
}

void TerminalView::paintEvent(QPaintEvent*) {
  const int cols = terminal_->Columns();
  const int cw = CellWidth();
  // A view with nothing to show (a fresh terminal) needs no rendered rows.
  const bool blank = terminal_->RowCount() == 1 && terminal_->Row(0).empty() && !HasSelection() &&
                     !(console_ && kit::ReadPending());
  if (!blank) RenderRows(Top());

  QPainter painter(this);
  const int frameWidth = cols * cw + 2 * kFrame;
  painter.fillRect(0, 0, frameWidth, height(), Qt::white);
  // The scroll bar's column, while there is nothing to scroll back to.
  if (scroll_ && scroll_->isHidden()) {
    painter.fillRect(frameWidth, 0, width() - frameWidth, height(), palette().color(QPalette::Window));
  }
  // The rows go on in device pixels, nearest neighbour, at the ratio of the
  // device painted on (a screen, or an image the view is rendered into).
  const qreal dpr = painter.deviceTransform().m11();
  painter.save();
  painter.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (!blank) painter.drawImage(TextRect(dpr), image_);
  painter.restore();
  if (newOutput_) {
    const QRect marker = MarkerRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkerColour);
    painter.drawRoundedRect(marker, 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(marker, Qt::AlignCenter, QStringLiteral("▼ neu"));
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80));
  painter.drawRect(0, 0, frameWidth - 1, height() - 1);
}

// ---- Keys ----

bool TerminalView::ScrollKey(const QKeyEvent* event) {
  if (!scroll_) return false;
  const bool control = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageUp:
      ScrollTo(scroll_->value() - scroll_->pageStep());
      return true;
    case Qt::Key_PageDown:
      ScrollTo(scroll_->value() + scroll_->pageStep());
      return true;
    case Qt::Key_Home:
      if (!control) return false;
      ScrollTo(0);
      return true;
    case Qt::Key_End:
      if (!control) return false;
      ScrollTo(scroll_->maximum());
      return true;
    default:
      return false;
  }
}

bool TerminalView::ConsoleKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
      kit::ConsoleBackspace();
      break;
    case Qt::Key_Delete:
      kit::ConsoleDelete();
      break;
    case Qt::Key_Left:
      kit::ConsoleMove(kit::CursorMove::Left);
      break;
    case Qt::Key_Right:
      kit::ConsoleMove(kit::CursorMove::Right);
      break;
    case Qt::Key_Home:
      kit::ConsoleMove(kit::CursorMove::Home);
      break;
    case Qt::Key_End:
      kit::ConsoleMove(kit::CursorMove::End);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      kit::ConsoleEnter();
      break;
    default: {
      const QString text = event->text();
      if (text.isEmpty()) return false;
      for (char32_t code : text.toUcs4()) {
        const int byte = kit::UnicodeToCp1252(code);
        if (byte >= 0) kit::ConsoleKey(static_cast<std::uint8_t>(byte));
      }
    }
  }
  // The line being answered comes into view.
  ScrollTo(terminal_->RowCount());
  Refresh();
  update();
  return true;
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy(SelectedText());
    return;
  }
  if (ScrollKey(event)) return;
  if (console_) {
    if (event->matches(QKeySequence::Paste)) {
      Paste(QGuiApplication::clipboard()->text());
      return;
    }
    if (ConsoleKey(event)) return;
  }
  QWidget::keyPressEvent(event);  // ignored: the window may want it
}

// ---- Mouse ----

void TerminalView::wheelEvent(QWheelEvent* event) {
  if (!scroll_) return QWidget::wheelEvent(event);
  wheelRest_ += event->angleDelta().y();
  const int lines = wheelRest_ * kWheelLines / kWheelStep;
  wheelRest_ -= lines * kWheelStep / kWheelLines;
  ScrollTo(scroll_->value() - lines);
  event->accept();
}

TerminalView::Spot TerminalView::SpotAt(QPointF pos) const {
  // Through the device pixels to the font's pixels, as the text is drawn.
  const qreal dpr = devicePixelRatioF();
  const QRect text = TextRect(dpr);
  const double scale = static_cast<double>(text.width()) / (terminal_->Columns() * CellWidth());
  const double x = (pos.x() * dpr - text.x()) / scale;
  const double y = (pos.y() * dpr - text.y()) / scale;
  const int line = static_cast<int>(std::floor(y / CellHeight()));
  // Between the cells nearest to the pointer.
  const int column = static_cast<int>(std::lround(x / CellWidth()));
  const int rows = terminal_->RowCount();
  return Spot{std::clamp(Top() + line, 0, std::max(0, rows - 1)),
              std::clamp(column, 0, terminal_->Columns())};
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (newOutput_ && MarkerRect().contains(pos)) {
      ScrollTo(scroll_->maximum());
    } else {
      anchor_ = head_ = SpotAt(event->position());
      selecting_ = true;
    }
    update();
  } else if (event->button() == Qt::MiddleButton && console_) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Paste(clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection
                                                         : QClipboard::Clipboard));
  }
  if (console_) setFocus(Qt::MouseFocusReason);
  // A press on a terminal is not the window's click.
  event->accept();
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_) return;
  const QPoint pos = event->position().toPoint();
  // Dragged past the top or bottom edge: the rows scroll along.
  if (scroll_ && pos.y() < 0) ScrollTo(scroll_->value() - 1);
  if (scroll_ && pos.y() >= height()) ScrollTo(scroll_->value() + 1);
  head_ = SpotAt(event->position());
  update();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  // Where the window system has a primary selection, a selection is it.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction("Kopieren", [this] { Copy(SelectedText()); });
  copy->setEnabled(HasSelection());
  copy->setShortcut(QKeySequence::Copy);
  menu.addAction("Alles kopieren", [this] { Copy(AllText()); });
  if (console_) {
    QAction* paste = menu.addAction(
        "Einfügen", [this] { Paste(QGuiApplication::clipboard()->text()); });
    paste->setEnabled(kit::ReadPending());
    paste->setShortcut(QKeySequence::Paste);
  }
  menu.exec(event->globalPos());
}

void TerminalView::focusInEvent(QFocusEvent*) { update(); }
void TerminalView::focusOutEvent(QFocusEvent*) { update(); }

}  // namespace qtfront
