// A terminal drawn in its bitmap font, with a vertical scroll bar where it
// keeps scroll-back. It follows new output unless the user scrolled back
// (then a marker tells of it), selects and copies text, and, as the console,
// forwards typed and pasted answers to the core while a read waits.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QScrollBar;

namespace kit {
class Terminal;
class BitmapFont;
}  // namespace kit

namespace qtfront {

class TerminalView : public QWidget {
  Q_OBJECT
 public:
  TerminalView(kit::Terminal* terminal, const kit::BitmapFont* font, bool scrollBar,
               QWidget* parent);
  void SetConsole(bool console);
  // Follows the terminal's contents when they changed.
  void Refresh();

  // The selected text and the whole kept text as shown: rows joined with
  // "\n", trailing blanks removed.
  QString SelectedText() const;
  QString AllText() const;
  // True while output arrived that the user, scrolled back, has not seen.
  bool NewOutputMarked() const { return newOutput_; }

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
  // A position between cells: a kept row and a column from 0 to Columns().
  struct Spot {
    int row = 0;
    int column = 0;
    bool operator<(const Spot& other) const;  // in reading order
  };
  int CellWidth() const;
  int CellHeight() const;
  // The first kept row shown.
  int Top() const;
  void ScrollTo(int top);
  // Handles the keys that scroll; false for others.
  bool ScrollKey(const QKeyEvent* event);
  // Handles the keys of a line being answered; false for others.
  bool ConsoleKey(const QKeyEvent* event);
  void Paste(const QString& text);
  Spot SpotAt(QPointF pos) const;
  bool HasSelection() const;
  // The text between two spots as shown.
  QString TextBetween(Spot from, Spot to) const;
  void Copy(const QString& text) const;
  QRect MarkerRect() const;
  // The rows shown (and the caret), rendered at one pixel per font pixel.
  void RenderRows(int top);
  // Where that image is drawn, in device pixels at ratio `dpr`.
  QRect TextRect(qreal dpr) const;

  kit::Terminal* terminal_;
  const kit::BitmapFont* font_;
  QScrollBar* scroll_ = nullptr;
  bool console_ = false;
  std::uint64_t revision_ = ~std::uint64_t{0};
  bool newOutput_ = false;
  int wheelRest_ = 0;  // wheel angle not yet turned into lines
  Spot anchor_, head_;  // the selection, from where the press began
  bool selecting_ = false;
  QImage image_;
};

}  // namespace qtfront
