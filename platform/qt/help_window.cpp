// SPDX-License-Identifier: GPL-3.0-or-later
// The system's help text in plain widgets: a text browser and a button.
#include "platform/qt/help_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qtfront {

using kit::Text;

HelpWindow::HelpWindow(QWidget* parent, const kit::Texts& texts) : QDialog(parent) {
  setObjectName("helpWindow");
  QString program = QCoreApplication::applicationName();
  if (!QCoreApplication::applicationVersion().isEmpty()) {
    program += " " + QCoreApplication::applicationVersion();
  }
  setWindowTitle(QString::fromUtf8(texts[Text::helpTitle]).arg(program));
  auto* text = new QTextBrowser(this);
  text->setObjectName("helpText");
  text->setOpenLinks(false);
  // %1 in the text is the working directory, where the files go.
  text->setHtml(QString::fromUtf8(texts[Text::help]).arg(QDir::currentPath().toHtmlEscaped()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8(texts[Text::close]));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text);
  column->addWidget(buttons);
  // As large as reads well, never larger than the screen.
  QSize size(680, 760);
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);
}

}  // namespace qtfront
