// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal on screen: the core's picture of its rows, in whole device
// pixels inside a frame, Qt's scroll bar beside it where it keeps
// scroll-back, and the marker of output below the rows in view. Keys, the
// wheel, the mouse and the clipboard go to the core's display of it and, for
// the console, to the line being answered.
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/core/terminal_display.h"

class QScrollBar;

namespace qtfront {

class TerminalView : public QWidget {
  Q_OBJECT
 public:
  TerminalView(const kit::Terminal& terminal, const kit::BitmapFont* font, bool scrollBar,
               const kit::SystemDescription& system, QWidget* parent);
  void SetConsole(bool console);
  // Logical pixels per pixel of the terminal's font and frame.
  void SetScale(qreal scale);
  // Follows the terminal's contents when they changed.
  void Refresh();

  // The selected text and the whole kept text, as the core's text model
  // gives them.
  QString SelectedText() const { return QString::fromStdString(display_.SelectedText()); }
  QString AllText() const;
  // True while output arrived that the user, scrolled back, has not seen.
  bool NewOutputMarked() const { return display_.NewOutputBelow(); }

  // For screen readers. The text is the core's ReaderText: the kept rows in
  // spoken form, a row for a row, joined by "\n" (the console: the answer
  // being typed); offsets count its characters.
  bool IsConsole() const { return console_; }
  bool AwaitsAnswer() const;
  int RowCount() const { return display_.Model().RowCount(); }
  const QString& ReaderText() const;
  // The caret: the console's cursor while an answer is typed, else the
  // start of the row the reader is at, which the arrow keys move.
  int CaretOffset() const;
  // The reader goes to the row holding `offset`; it comes into view.
  void ReadAtOffset(int offset);
  // In screen coordinates.
  QRect CharacterRect(int offset) const;
  int OffsetAt(QPoint global) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The scroll bar shows the display's position; the view is repainted.
  void Scrolled();
  // Handles the keys that move the reader and scroll; false for others.
  bool ScrollKey(const QKeyEvent* event);
  // The reader's row (a kept row's index), and putting it at `index` (kept
  // in range, and in view when `show`).
  int ReadRow() const;
  void SetReadRow(int index, bool show);
  // Tells screen readers what changed in the text since they were last told.
  void TellReaders();
  // The reader's text in rows: where kept row `index` begins in ReaderText,
  // and the row that holds `offset`.
  int ReaderRowStart(int index) const;
  int ReaderRowAt(int offset) const;
  void Paste(const QString& text);
  // The line being answered comes into view.
  void ShowAnswer();
  void Copy(const QString& text) const;
  kit::TextPlace PlaceAt(QPointF pos) const;
  QRect MarkerRect() const;
  // Where the rows' picture is drawn, in device pixels at ratio `dpr`.
  QRect TextRect(qreal dpr) const;

  kit::TerminalDisplay display_;
  const kit::SystemDescription& system_;
  const kit::Texts& texts_;
  QScrollBar* scroll_ = nullptr;
  bool console_ = false;
  bool selecting_ = false;
  qreal scale_ = 1;
  long long readRow_ = -1;  // the reader's row (a place's row); -1: the first in view
  // The reader's text, made again when the terminal or the line changed.
  mutable QString reader_;
  mutable std::vector<int> readerRows_;  // where each kept row begins in it
  mutable std::uint64_t readerRevision_ = 0;
  mutable std::string readerLine_;       // the console's line it was made with
  mutable bool readerValid_ = false;
  // The text as screen readers were last told it, and the rows that had
  // left the scroll-back then.
  QString told_;
  long long toldDropped_ = 0;
  bool toldValid_ = false;
};

}  // namespace qtfront
