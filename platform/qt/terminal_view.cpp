// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal views: the core's picture of the rows on screen, and the keys,
// wheel, mouse and clipboard handed to the core.
#include "platform/qt/terminal_view.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/core/core.h"
#include "platform/core/layout.h"
#include "platform/core/spoken.h"
#include "platform/core/terminal_text.h"
#include "platform/qt/console_keys.h"
#include "platform/qt/zoom.h"

namespace qtfront {

using kit::Text;

namespace {
constexpr int kFrame = kit::kTerminalFrame;
const QColor kMarkerColour(0xC0, 0x50, 0x00);
}  // namespace

TerminalView::TerminalView(const kit::Terminal& terminal, const kit::BitmapFont* font,
                           bool scrollBar, const kit::SystemDescription& system, QWidget* parent)
    : QWidget(parent), display_(terminal, font, scrollBar), system_(system), texts_(system.texts) {
  const int framed = display_.RowsWidth() + 2 * kFrame;
  if (scrollBar) {
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(framed, 0, kit::kScrollBarWidth, display_.Height());
    scroll_->setRange(0, 0);
    scroll_->setPageStep(terminal.VisibleLines());
    scroll_->setFocusPolicy(Qt::NoFocus);
    // Shown once there is something to scroll back to; its column is kept.
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
      display_.ScrollTo(value);
      update();
    });
  }
  setFixedSize(display_.Width(), display_.Height());
  // Any terminal takes the focus by a click, for its scroll and copy keys.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TerminalView::SetScale(qreal scale) {
  scale_ = scale;
  setFixedSize(ScaledSize(QSize(display_.Width(), display_.Height()), scale_));
  if (scroll_) {
    const int framed = display_.RowsWidth() + 2 * kFrame;
    scroll_->setGeometry(
        ScaledRect(QRect(framed, 0, kit::kScrollBarWidth, display_.Height()), scale_));
  }
  update();
}

void TerminalView::SetConsole(bool console) {
  console_ = console;
  setFocusPolicy(Qt::StrongFocus);
}

void TerminalView::Refresh() {
  if (display_.Follow()) Scrolled();
  TellReaders();
}

void TerminalView::Scrolled() {
  if (scroll_) {
    const QSignalBlocker blocker(scroll_);
    scroll_->setRange(0, display_.MaxTop());
    scroll_->setValue(display_.Top());
    scroll_->setVisible(display_.MaxTop() > 0);
  }
  update();
}

QString TerminalView::AllText() const {
  return QString::fromStdString(kit::TerminalText(display_.Model()));
}

void TerminalView::Copy(const QString& text) const {
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void TerminalView::Paste(const QString& text) {
  if (!console_ || text.isEmpty()) return;
  kit::ConsolePaste(text.toStdString());
  ShowAnswer();
}

void TerminalView::ShowAnswer() {
  display_.ScrollToEnd();
  display_.Follow();
  Scrolled();
}

// ---- Screen readers ----

bool TerminalView::AwaitsAnswer() const { return console_ && kit::AnswerAwaited(display_.Model()); }

int TerminalView::ReadRow() const {
  const kit::Terminal& t = display_.Model();
  if (readRow_ < 0) return display_.Top();
  return static_cast<int>(std::clamp<long long>(readRow_ - t.DroppedRows(), 0, t.RowCount() - 1));
}

void TerminalView::SetReadRow(int index, bool show) {
  const kit::Terminal& t = display_.Model();
  index = std::clamp(index, 0, t.RowCount() - 1);
  readRow_ = t.DroppedRows() + index;
  if (show) {
    // The least scrolling that brings the row into view.
    const int top = display_.Top();
    const int lines = t.VisibleLines();
    if (index < top) display_.ScrollTo(index);
    if (index >= top + lines) display_.ScrollTo(index - lines + 1);
  }
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent event(this, CaretOffset());
    QAccessible::updateAccessibility(&event);
  }
}

const QString& TerminalView::ReaderText() const {
  const kit::Terminal& t = display_.Model();
  // The console's text follows its line, which its revision need not show.
  std::string line;
  if (console_) line = (kit::AwaitsLine(&t) ? "?" : AwaitsAnswer() ? "." : "-") + kit::TypedLine().Text();
  if (readerValid_ && readerRevision_ == t.Revision() && readerLine_ == line) return reader_;
  reader_ = QString::fromStdString(kit::ReaderText(t, system_));
  readerRows_.assign(1, 0);
  for (int i = 0; i < static_cast<int>(reader_.size()); ++i) {
    if (reader_[i] == '\n') readerRows_.push_back(i + 1);
  }
  readerRevision_ = t.Revision();
  readerLine_ = std::move(line);
  readerValid_ = true;
  return reader_;
}

int TerminalView::ReaderRowStart(int index) const {
  ReaderText();
  return readerRows_[static_cast<std::size_t>(
      std::clamp(index, 0, static_cast<int>(readerRows_.size()) - 1))];
}

int TerminalView::ReaderRowAt(int offset) const {
  ReaderText();
  const auto after = std::upper_bound(readerRows_.begin(), readerRows_.end(), offset);
  return static_cast<int>(std::max<std::ptrdiff_t>(after - readerRows_.begin() - 1, 0));
}

int TerminalView::CaretOffset() const {
  if (console_) return kit::ReaderCaret(display_.Model());
  return ReaderRowStart(ReadRow());
}

void TerminalView::ReadAtOffset(int offset) {
  if (console_) return;
  SetReadRow(ReaderRowAt(offset), true);
  Scrolled();
}

QRect TerminalView::CharacterRect(int offset) const {
  const kit::Terminal& t = display_.Model();
  // The console's reader text is its line: the cell is the cursor's.
  const kit::TextPlace cursor = t.CursorPlace();
  const int row = console_ ? static_cast<int>(std::clamp<long long>(cursor.row - t.DroppedRows(), 0,
                                                                     t.RowCount() - 1))
                           : ReaderRowAt(offset);
  const int line = row - display_.Top();
  if (line < 0 || line >= t.VisibleLines()) return QRect();
  const int shown = static_cast<int>(t.ShownRow(row).size());
  const int column = console_ ? cursor.column : std::clamp(offset - ReaderRowStart(row), 0, shown);
  const qreal dpr = devicePixelRatioF();
  const QRect text = TextRect(dpr);
  const qreal cell = static_cast<qreal>(text.width()) / display_.RowsWidth() / dpr;
  const QRectF local((text.x() / dpr) + column * display_.CellWidth() * cell,
                     (text.y() / dpr) + line * display_.CellHeight() * cell,
                     display_.CellWidth() * cell, display_.CellHeight() * cell);
  return QRect(mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
}

int TerminalView::OffsetAt(QPoint global) const {
  if (console_) return kit::ReaderCaret(display_.Model());
  const kit::TextPlace place = PlaceAt(QPointF(mapFromGlobal(global)));
  const kit::Terminal& t = display_.Model();
  const int row = static_cast<int>(
      std::clamp<long long>(place.row - t.DroppedRows(), 0, t.RowCount() - 1));
  const int start = ReaderRowStart(row);
  const int length = ReaderRowStart(row + 1) - start - (row + 1 < t.RowCount() ? 1 : 0);
  return start + std::clamp(place.column, 0, std::max(length, 0));
}

void TerminalView::TellReaders() {
  if (!QAccessible::isActive()) {
    toldValid_ = false;
    return;
  }
  const kit::Terminal& t = display_.Model();
  const QString& now = ReaderText();
  if (!toldValid_) {
    // A reader that just came asks for the text itself; from now on it is
    // told what changes.
    told_ = now;
    toldDropped_ = t.DroppedRows();
    toldValid_ = true;
    return;
  }
  // Rows that left the scroll-back leave the front of the text.
  if (!console_) {
    long long gone = t.DroppedRows() - toldDropped_;
    int cut = 0;
    for (; gone > 0 && cut < static_cast<int>(told_.size()); --gone) {
      const qsizetype end = told_.indexOf('\n', cut);
      cut = end < 0 ? static_cast<int>(told_.size()) : static_cast<int>(end) + 1;
    }
    if (cut > 0) {
      QAccessibleTextRemoveEvent removed(this, 0, told_.left(cut));
      QAccessible::updateAccessibility(&removed);
      told_.remove(0, cut);
    }
  }
  toldDropped_ = t.DroppedRows();
  if (now == told_) return;
  // From the first character that differs on, the text is new.
  int same = 0;
  while (same < static_cast<int>(told_.size()) && same < static_cast<int>(now.size()) &&
         told_[same] == now[same]) {
    ++same;
  }
  const QString removed = told_.mid(same);
  const QString added = now.mid(same);
  if (!removed.isEmpty() && !added.isEmpty()) {
    QAccessibleTextUpdateEvent updated(this, same, removed, added);
    QAccessible::updateAccessibility(&updated);
  } else if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent gone(this, same, removed);
    QAccessible::updateAccessibility(&gone);
  } else {
    QAccessibleTextInsertEvent inserted(this, same, added);
    QAccessible::updateAccessibility(&inserted);
  }
  told_ = now;
}

// ---- Painting ----

QRect TerminalView::TextRect(qreal dpr) const {
  // The largest whole factor the ratio allows: every pixel of the font
  // becomes a square of whole device pixels, none blurred or uneven. Where
  // the ratio is no whole number the rows leave room: they stand at the
  // left, in the middle of the field's height.
  const qreal device = dpr * scale_;  // device pixels per font pixel, maybe fractional
  const int factor = std::max(1, static_cast<int>(std::floor(device + 1e-6)));
  const int height = display_.RowsHeight();
  const int origin = static_cast<int>(std::lround(kFrame * device));
  const int room = static_cast<int>(std::lround(height * device)) - height * factor;
  return QRect(origin, origin + room / 2, display_.RowsWidth() * factor, height * factor);
}

QRect TerminalView::MarkerRect() const {
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(QString::fromUtf8(texts_[Text::newOutput])) + 8;
  const int rowsHeight = ScaledSize(QSize(0, display_.RowsHeight()), scale_).height();
  const int height = std::min(metrics.height() + 2, rowsHeight);
  const QSize end = ScaledSize(QSize(kFrame + display_.RowsWidth(), kFrame + display_.RowsHeight()),
                               scale_);
  return QRect(end.width() - width - 1, end.height() - height - 1, width, height);
}

void TerminalView::paintEvent(QPaintEvent*) {
  const bool caret = kit::AwaitsLine(&display_.Model());
  const int framed = ScaledSize(QSize(display_.RowsWidth() + 2 * kFrame, 0), scale_).width();
  QPainter painter(this);
  painter.fillRect(0, 0, framed, height(), Qt::white);
  // The scroll bar's column, while there is nothing to scroll back to.
  if (scroll_ && scroll_->isHidden()) {
    painter.fillRect(framed, 0, width() - framed, height(), palette().color(QPalette::Window));
  }
  // A view with nothing to show (a fresh terminal) needs no rendered rows.
  if (!display_.Blank(caret)) {
    kit::TerminalColours colours;
    colours.selectedInk = palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF;
    colours.selectedPaper = palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
    colours.caret = hasFocus() ? 0x000000 : 0x808080;
    const kit::Picture& rows = display_.RenderRows(colours, caret);
    // 0xRRGGBB pixels are QImage::Format_RGB32 with the top byte ignored.
    const QImage image(reinterpret_cast<const uchar*>(rows.Pixels().data()), rows.Width(),
                       rows.Height(), rows.Width() * 4, QImage::Format_RGB32);
    // The rows go on in device pixels, nearest neighbour, at the ratio of the
    // device painted on (a screen, or an image the view is rendered into).
    const qreal dpr = painter.deviceTransform().m11();
    painter.save();
    painter.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(TextRect(dpr), image);
    painter.restore();
  }
  if (display_.NewOutputBelow()) {
    const QRect marker = MarkerRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkerColour);
    painter.drawRoundedRect(marker, 3, 3);
    painter.setPen(Qt::white);
    painter.drawText(marker, Qt::AlignCenter, QString::fromUtf8(texts_[Text::newOutput]));
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80));
  painter.drawRect(0, 0, framed - 1, height() - 1);
}

// ---- Keys ----

bool TerminalView::ScrollKey(const QKeyEvent* event) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Home and End edit the console's answer; elsewhere, and with Ctrl, they
  // go to the first and the last row.
  const bool ends = control || !console_;
  const int page = display_.Model().VisibleLines();
  switch (event->key()) {
    case Qt::Key_Up: SetReadRow(ReadRow() - 1, true); break;
    case Qt::Key_Down: SetReadRow(ReadRow() + 1, true); break;
    case Qt::Key_PageUp:
      display_.ScrollBy(-page);
      SetReadRow(display_.Top(), false);
      break;
    case Qt::Key_PageDown:
      display_.ScrollBy(page);
      SetReadRow(display_.Top(), false);
      break;
    case Qt::Key_Home:
      if (!ends) return false;
      display_.ScrollTo(0);
      SetReadRow(0, false);
      break;
    case Qt::Key_End:
      if (!ends) return false;
      display_.ScrollToEnd();
      SetReadRow(RowCount() - 1, false);
      break;
    default: return false;
  }
  Scrolled();
  return true;
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return Copy(SelectedText());
  if (ScrollKey(event)) return;
  if (console_) {
    if (event->matches(QKeySequence::Paste)) return Paste(QGuiApplication::clipboard()->text());
    if (TypeConsoleKey(event)) return ShowAnswer();
  }
  QWidget::keyPressEvent(event);  // ignored: the window may want it
}

// ---- Mouse ----

void TerminalView::wheelEvent(QWheelEvent* event) {
  if (!scroll_) return QWidget::wheelEvent(event);
  display_.Wheel(event->angleDelta().y());
  Scrolled();
  event->accept();
}

kit::TextPlace TerminalView::PlaceAt(QPointF pos) const {
  // Through the device pixels to the font's pixels, as the rows are drawn.
  const qreal dpr = devicePixelRatioF();
  const QRect text = TextRect(dpr);
  const double scale = static_cast<double>(text.width()) / display_.RowsWidth();
  return display_.PlaceAt((pos.x() * dpr - text.x()) / scale, (pos.y() * dpr - text.y()) / scale);
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (display_.NewOutputBelow() && MarkerRect().contains(event->position().toPoint())) {
      display_.ScrollToEnd();
      Scrolled();
    } else {
      display_.SelectFrom(PlaceAt(event->position()));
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
  // Dragged past the top or bottom edge: the rows scroll along.
  const int y = event->position().toPoint().y();
  if (y < 0) display_.ScrollBy(-1);
  if (y >= height()) display_.ScrollBy(1);
  display_.SelectTo(PlaceAt(event->position()));
  Scrolled();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  // Where the window system has a primary selection, a selection is it.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (display_.HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy =
      menu.addAction(QString::fromUtf8(texts_[Text::copy]), [this] { Copy(SelectedText()); });
  copy->setEnabled(display_.HasSelection());
  copy->setShortcut(QKeySequence::Copy);
  menu.addAction(QString::fromUtf8(texts_[Text::copyAll]), [this] { Copy(AllText()); });
  if (console_) {
    QAction* paste = menu.addAction(QString::fromUtf8(texts_[Text::paste]),
                                    [this] { Paste(QGuiApplication::clipboard()->text()); });
    paste->setEnabled(kit::ReadPending());
    paste->setShortcut(QKeySequence::Paste);
  }
  menu.exec(event->globalPos());
}

void TerminalView::focusInEvent(QFocusEvent* event) {
  // Reached by the keyboard, the reader starts at the newest output: its
  // first row that shows anything.
  if (!console_ &&
      (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
    const kit::Terminal& t = display_.Model();
    const int row = kit::NewestRow(t);
    // No caret event: the reader, told of the focus, asks where the caret is
    // (a caret event first would take the focus's own presentation away).
    readRow_ = t.DroppedRows() + row;
    if (row < display_.Top() || row >= display_.Top() + t.VisibleLines()) display_.ScrollTo(row);
    Scrolled();
  }
  update();
}
void TerminalView::focusOutEvent(QFocusEvent*) { update(); }

}  // namespace qtfront
