// The main window: panel widgets placed by the layout engine, and the graphic
// area as the screen shows it.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/core.h"

namespace qtfront {

class TerminalView;
class AreaView;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(const kit::Window& config);
  // Creates the widgets of the placed controls.
  void BuildPanel(kit::Form& form);
  // Repaints whatever changed in the core since the last refresh.
  void Refresh();
  void FocusConsole();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<TerminalView*> terminals_;
  TerminalView* console_ = nullptr;
  AreaView* area_ = nullptr;
};

}  // namespace qtfront
