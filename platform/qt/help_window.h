// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the system's help text in a text browser, with a button
// that closes it.
#pragma once

#include <QDialog>

#include "platform/core/system.h"

namespace qtfront {

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  HelpWindow(QWidget* parent, const kit::Texts& texts);
};

}  // namespace qtfront
