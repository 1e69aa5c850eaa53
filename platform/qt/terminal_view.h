// A terminal drawn in its bitmap font, with a vertical scroll bar where it
// keeps scroll-back. The console terminal takes typed lines while a read
// waits.
#pragma once

#include <QImage>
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int CellWidth() const;
  int CellHeight() const;

  kit::Terminal* terminal_;
  const kit::BitmapFont* font_;
  QScrollBar* scroll_ = nullptr;
  bool console_ = false;
  std::uint64_t revision_ = ~std::uint64_t{0};
  QImage image_;
};

}  // namespace qtfront
