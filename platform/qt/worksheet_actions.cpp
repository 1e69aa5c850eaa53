// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and printing the session's worksheet from the window.
#include "platform/qt/worksheet_actions.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/document.h"
#include "platform/core/files.h"
#include "platform/qt/document_pdf.h"
#include "platform/qt/save_dialog.h"

namespace qtfront {

using kit::Text;

namespace {

// Only the part after the last dot counts, in upper or lower case: "sheet.v2.HTM" is HTML,
// "sheet.html.txt" is not.
bool IsHtml(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "html" || suffix == "htm";
}

bool IsBrf(const QString& path) { return QFileInfo(path).suffix().toLower() == "brf"; }

// Saving and printing both get their sheet here, so the same choice asks the system for the same
// worksheet either way.
kit::Document Sheet(const kit::SystemDescription& system, SheetChoice choice) {
  return system.worksheet(choice.exercise, choice.pictures);
}

// Asks for the sheet first and the path second; giving up at either question ends the action
// without a message. The choice starts from its defaults on each call, so the solution sheet is
// preselected every time.
void SaveAs(QWidget* parent, const kit::SystemDescription& system) {
  const kit::Texts& texts = system.texts;
  SheetChoice choice;
  if (!AskSheet(parent, texts, choice)) return;
  const QString path =
      AskSavePath(parent, QString::fromUtf8(texts[Text::saveWorksheetTitle]), "saveWorksheetDialog",
                  QString::fromUtf8(texts[Text::worksheetName]),
                  {{QString::fromUtf8(texts[Text::pdfFilter]), "pdf"},
                   {QString::fromUtf8(texts[Text::htmlFilter]), "html"},
                   {QString::fromUtf8(texts[Text::brfFilter]), "brf"}});
  // The order of the tests matters: an empty path returns before anything is written, and only a
  // failed write goes on to the warning.
  if (path.isEmpty() || SaveWorksheet(system, path, choice)) return;
  WarnNotSaved(parent, QString::fromUtf8(texts[Text::saveWorksheetTitle]),
               QString::fromUtf8(texts[Text::worksheetSaveFailed]).arg(path));
}

void Print(QWidget* parent, const kit::SystemDescription& system) {
  const kit::Texts& texts = system.texts;
  SheetChoice choice;
  if (!AskSheet(parent, texts, choice)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromUtf8(texts[Text::worksheetName]));
  // Page size and margins are set before the print dialog is made, so that it opens with A4 and 15
  // mm. The dialog works on this same printer, so what the user changes there is what
  // PaintDocument draws with.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("printWorksheetDialog");
  dialog.setWindowTitle(QString::fromUtf8(texts[Text::printWorksheetTitle]));
  if (dialog.exec() != QDialog::Accepted) return;
  PaintDocument(Sheet(system, choice), printer);
}

}  // namespace

// The name's suffix alone picks the format, not the filter chosen in the save dialog: "notes"
// without a suffix becomes a PDF.
bool SaveWorksheet(const kit::SystemDescription& system, const QString& path, SheetChoice choice) {
  const kit::Document document = Sheet(system, choice);
  const std::string file = path.toStdString();
  if (IsHtml(path)) return kit::WriteWholeFile(file, kit::RenderHtml(document));
  if (IsBrf(path)) {
    std::string brf;
    // Rendering comes first: when it fails, the && skips the write and a file already at that path
    // stays as it was.
    return kit::RenderBrf(document, brf) && kit::WriteWholeFile(file, brf);
  }
  return WritePdf(document, file);
}

// `choice` goes both ways: it preselects the buttons, and it is written only after OK, so a
// cancelled dialog leaves the caller's values alone.
bool AskSheet(QWidget* parent, const kit::Texts& texts, SheetChoice& choice) {
  QDialog dialog(parent);
  dialog.setObjectName("sheetDialog");
  dialog.setWindowTitle(QString::fromUtf8(texts[Text::worksheetKindTitle]));
  // Both radio buttons have the dialog as parent, which makes Qt treat them as one exclusive
  // group: checking one unchecks the other. The dialog also owns them and deletes them with
  // itself.
  auto* solution = new QRadioButton(QString::fromUtf8(texts[Text::worksheetSolution]), &dialog);
  solution->setObjectName("solutionSheet");
  auto* exercise = new QRadioButton(QString::fromUtf8(texts[Text::worksheetExercise]), &dialog);
  exercise->setObjectName("exerciseSheet");
  auto* pictures = new QCheckBox(QString::fromUtf8(texts[Text::worksheetPictures]), &dialog);
  pictures->setObjectName("exercisePictures");
  (choice.exercise ? exercise : solution)->setChecked(true);
  pictures->setChecked(choice.pictures);
  // The connection below acts only on later changes, so the starting state is set by hand. Without
  // this the picture box would be open to clicks while the solution sheet is preselected.
  pictures->setEnabled(choice.exercise);
  QObject::connect(exercise, &QRadioButton::toggled, pictures, &QCheckBox::setEnabled);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(solution);
  layout->addWidget(exercise);
  // The picture choice belongs to the exercise sheet: indented under it.
  auto* indented = new QHBoxLayout;
  indented->addSpacing(24);
  indented->addWidget(pictures);
  layout->addLayout(indented);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.exercise = exercise->isChecked();
  // A disabled box keeps its tick. Ticking the pictures under the exercise sheet and then going
  // back to the solution leaves isChecked() true, and the && turns that into false.
  choice.pictures = choice.exercise && pictures->isChecked();
  return true;
}

// The handlers hold `system` by reference, so it must outlive the actions. `parent` owns both
// actions and is also the context of the connections, which end when it is destroyed.
QList<QAction*> MakeWorksheetActions(QWidget* parent, const kit::SystemDescription& system) {
  auto* save = new QAction(QString::fromUtf8(system.texts[Text::saveWorksheet]), parent);
  save->setObjectName("saveWorksheet");
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  QObject::connect(save, &QAction::triggered, parent,
                   [parent, &system] { SaveAs(parent, system); });
  auto* print = new QAction(QString::fromUtf8(system.texts[Text::printWorksheet]), parent);
  print->setObjectName("printWorksheet");
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  QObject::connect(print, &QAction::triggered, parent,
                   [parent, &system] { Print(parent, system); });
  for (QAction* action : {save, print}) action->setShortcutContext(Qt::WindowShortcut);
  return {save, print};
}

}  // namespace qtfront
