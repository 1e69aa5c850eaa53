// The help window: what the programs ask and show, how to answer, what the
// buttons do and where the files go.
#pragma once

#include <QDialog>

namespace qtfront {

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent);
};

}  // namespace qtfront
