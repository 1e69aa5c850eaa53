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
}  // namespace

TerminalView::TerminalView(const kit::Terminal& terminal, const kit::BitmapFont* font,
                           bool scrollBar, const kit::SystemDescription& system, QWidget* parent)
    : QWidget(parent),
      display_(terminal, font, scrollBar, system.texts[kit::Text::newOutput]),
      system_(system),
      texts_(system.texts),
      console_(kit::IsConsole(&terminal)) {
  told_.Forget();
  setFixedSize(display_.Width(), display_.Height());
  // Tab and a click reach every terminal, for its reading, scroll and copy
  // keys.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TerminalView::SetScale(qreal scale) {
  scale_ = scale;
  setFixedSize(ScaledSize(QSize(display_.Width(), display_.Height()), scale_));
  update();
}

void TerminalView::Refresh() {
  if (display_.Follow()) Scrolled();
  TellReaders();
}

void TerminalView::Scrolled() { update(); }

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
  if (show) display_.ShowRow(index);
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
  const QRect picture = PictureRect(dpr);
  const qreal pixel = static_cast<qreal>(picture.width()) / display_.Width() / dpr;
  const QRectF local((picture.x() / dpr) + (kFrame + column * display_.CellWidth()) * pixel,
                     (picture.y() / dpr) + (kFrame + line * display_.CellHeight()) * pixel,
                     display_.CellWidth() * pixel, display_.CellHeight() * pixel);
  return QRect(mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
}

int TerminalView::OffsetAt(QPoint global) const {
  if (console_) return kit::ReaderCaret(display_.Model());
  const QPoint pixel = PixelAt(QPointF(mapFromGlobal(global)));
  const kit::TextPlace place = display_.PlaceAt(pixel.x() - kFrame, pixel.y() - kFrame);
  const kit::Terminal& t = display_.Model();
  const int row = static_cast<int>(
      std::clamp<long long>(place.row - t.DroppedRows(), 0, t.RowCount() - 1));
  const int start = ReaderRowStart(row);
  const int length = ReaderRowStart(row + 1) - start - (row + 1 < t.RowCount() ? 1 : 0);
  return start + std::clamp(place.column, 0, std::max(length, 0));
}

void TerminalView::TellReaders() {
  if (!QAccessible::isActive()) {
    // A reader that comes asks for the text itself; from then on it is
    // told what changes.
    told_.Forget();
    return;
  }
  for (const kit::TextEdit& edit : told_.Follow(display_.Model(), ReaderText().toStdString())) {
    const QString removed = QString::fromStdString(edit.removed);
    const QString added = QString::fromStdString(edit.added);
    switch (edit.kind) {
      case kit::TextEdit::Kind::kInsert: {
        QAccessibleTextInsertEvent event(this, edit.at, added);
        QAccessible::updateAccessibility(&event);
        break;
      }
      case kit::TextEdit::Kind::kUpdate: {
        QAccessibleTextUpdateEvent event(this, edit.at, removed, added);
        QAccessible::updateAccessibility(&event);
        break;
      }
      case kit::TextEdit::Kind::kRemove: {
        QAccessibleTextRemoveEvent event(this, edit.at, removed);
        QAccessible::updateAccessibility(&event);
        break;
      }
    }
  }
}

// ---- Painting ----

QRect TerminalView::PictureRect(qreal dpr) const {
  // The largest whole factor the ratio allows: every pixel of the picture
  // becomes a square of whole device pixels, none blurred or uneven. Where
  // the ratio is no whole number the picture leaves room: it stands at the
  // left, in the middle of the field's height.
  const qreal device = dpr * scale_;  // device pixels per picture pixel, maybe fractional
  const int factor = std::max(1, static_cast<int>(std::floor(device + 1e-6)));
  const int height = display_.Height();
  const int room = static_cast<int>(std::lround(height * device)) - height * factor;
  return QRect(0, room / 2, display_.Width() * factor, height * factor);
}

void TerminalView::paintEvent(QPaintEvent*) {
  const kit::Terminal& t = display_.Model();
  const bool caret = kit::AwaitsLine(&t);
  kit::TerminalColours colours;
  colours.selectedInk = palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF;
  colours.selectedPaper = palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
  colours.caret = hasFocus() ? 0x000000 : 0x808080;
  colours.frame = hasFocus() ? palette().color(QPalette::Highlight).rgb() & 0xFFFFFF : 0x808080;
  colours.window = palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  const kit::Picture& picture = display_.Render(colours, caret);
  // 0xRRGGBB pixels are QImage::Format_RGB32 with the top byte ignored.
  const QImage image(reinterpret_cast<const uchar*>(picture.Pixels().data()), picture.Width(),
                     picture.Height(), picture.Width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The picture goes on in device pixels, nearest neighbour, at the ratio of
  // the device painted on (a screen, or an image the view is rendered into).
  const qreal dpr = painter.deviceTransform().m11();
  painter.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(PictureRect(dpr), image);
}

// ---- Keys ----

void TerminalView::Act(kit::KeyAction action) {
  const int page = display_.Model().VisibleLines();
  switch (action) {
    case kit::KeyAction::kRowUp: SetReadRow(ReadRow() - 1, true); break;
    case kit::KeyAction::kRowDown: SetReadRow(ReadRow() + 1, true); break;
    case kit::KeyAction::kPageUp:
      display_.ScrollBy(-page);
      SetReadRow(display_.Top(), false);
      break;
    case kit::KeyAction::kPageDown:
      display_.ScrollBy(page);
      SetReadRow(display_.Top(), false);
      break;
    case kit::KeyAction::kFirstRow:
      display_.ScrollTo(0);
      SetReadRow(0, false);
      break;
    case kit::KeyAction::kLastRow:
      display_.ScrollToEnd();
      SetReadRow(RowCount() - 1, false);
      break;
    default: return;
  }
  Scrolled();
}

void TerminalView::Type(const QKeyEvent* key) {
  if (!console_) return;
  if (key->matches(QKeySequence::Paste)) return Paste(QGuiApplication::clipboard()->text());
  if (TypeConsoleKey(key)) ShowAnswer();
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return Copy(SelectedText());
  QWidget::keyPressEvent(event);  // ignored: the window may want it
}

// ---- Mouse ----

void TerminalView::wheelEvent(QWheelEvent* event) {
  if (!display_.HasScrollBar()) return QWidget::wheelEvent(event);
  display_.Wheel(event->angleDelta().y());
  Scrolled();
  event->accept();
}

QPoint TerminalView::PixelAt(QPointF pos) const {
  // Through the device pixels to the picture's pixels, as it is drawn.
  const qreal dpr = devicePixelRatioF();
  const QRect picture = PictureRect(dpr);
  const double factor = static_cast<double>(picture.width()) / display_.Width();
  return QPoint(static_cast<int>(std::floor((pos.x() * dpr - picture.x()) / factor)),
                static_cast<int>(std::floor((pos.y() * dpr - picture.y()) / factor)));
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = PixelAt(event->position());
    display_.Press(at.x(), at.y(), true);
    Scrolled();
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
  const QPoint at = PixelAt(event->position());
  if (display_.DragTo(at.x(), at.y())) Scrolled();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !display_.Dragging()) return;
  display_.Release();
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
