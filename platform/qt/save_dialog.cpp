// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "save as" dialogue.
#include "platform/qt/save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace qtfront {

namespace {

// The format the dialogue's filter names; the first when none matches.
const SaveFormat& FormatOf(const QList<SaveFormat>& formats, const QString& filter) {
  for (const SaveFormat& format : formats) {
    if (format.filter == filter) return format;
  }
  // Needs a non-empty list, which AskSavePath ensures by returning early when there are no
  // formats.
  return formats.constFirst();
}

}  // namespace

QString AskSavePath(QWidget* parent, const QString& title, const QString& objectName,
                    const QString& name, const QList<SaveFormat>& formats) {
  if (formats.isEmpty()) return {};
  QFileDialog dialog(parent, title);
  dialog.setObjectName(objectName);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const SaveFormat& format : formats) filters << format.filter;
  dialog.setNameFilters(filters);
  dialog.setDirectory(QDir::current());
  dialog.setDefaultSuffix(formats.constFirst().suffix);
  dialog.selectFile(name + "." + formats.constFirst().suffix);
  // The default suffix is fixed when set, so it must follow each change of filter. Capturing by
  // reference holds because exec() below returns before dialog and formats go out of scope.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &formats](const QString& filter) {
                     dialog.setDefaultSuffix(FormatOf(formats, filter).suffix);
                   });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  // Lower case lets "PLOT.PNG" match the suffix "png", while the path is returned as typed. This
  // works only if the formats' own suffixes are lower case.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const SaveFormat& format : formats) {
    if (suffix == format.suffix) return path;
  }
  // Reached when the name has a foreign suffix: "run.v2" has suffix "v2", so with a png filter
  // chosen it becomes "run.v2.png".
  return path + "." + FormatOf(formats, dialog.selectedNameFilter()).suffix;
}

void WarnNotSaved(QWidget* parent, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  // open() returns at once, so the box must outlive this function; closing it deletes it.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace qtfront
