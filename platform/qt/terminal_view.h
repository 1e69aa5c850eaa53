// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal on screen: the core's picture of it (its rows, frame, scroll
// bar and the marker of output below the rows in view) in whole device
// pixels. The wheel, the mouse and the clipboard go to the core's display of
// it, the keys the window hands it to its display and, for the console, to
// the line being answered.
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/core/system.h"
#include "platform/core/terminal_display.h"
#include "platform/core/text_follower.h"

namespace qtfront {

class TerminalView : public QWidget {
  Q_OBJECT
 public:
  TerminalView(const kit::Terminal& terminal, const kit::BitmapFont* font, bool scrollBar,
               const kit::SystemDescription& system, QWidget* parent);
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
  // The first kept row in view.
  int Top() const { return display_.Top(); }

  // A key the window's rule gave this terminal: a reading or scrolling key
  // (KeyTarget's row and page actions), or, for the console, one for the
  // line being answered.
  void Act(kit::KeyAction action);
  void Type(const QKeyEvent* key);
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
  // The display scrolled or selected: the view is repainted.
  void Scrolled();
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
  // The picture's pixel under a point of the widget.
  QPoint PixelAt(QPointF pos) const;
  // Where the terminal's picture is drawn, in device pixels at ratio `dpr`.
  QRect PictureRect(qreal dpr) const;

  kit::TerminalDisplay display_;
  const kit::SystemDescription& system_;
  const kit::Texts& texts_;
  const bool console_;
  qreal scale_ = 1;
  long long readRow_ = -1;  // the reader's row (a place's row); -1: the first in view
  // The reader's text, made again when the terminal or the line changed.
  mutable QString reader_;
  mutable std::vector<int> readerRows_;  // where each kept row begins in it
  mutable std::uint64_t readerRevision_ = 0;
  mutable std::string readerLine_;       // the console's line it was made with
  mutable bool readerValid_ = false;
  // What screen readers were told of the text.
  kit::TextFollower told_;
};

}  // namespace qtfront
