// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the core's screen picture at its place in the window; saves, copies
// and prints it on request.
#include "platform/qt/area_view.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/core/core.h"

namespace qtfront {

AreaView::AreaView(QWidget* parent, const kit::SystemTexts& texts)
    : QWidget(parent), texts_(texts) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AreaView::AddActions() {
  if (!actions().isEmpty()) return;
  auto* save = new QAction(QString::fromUtf8(texts_.savePictureAs), this);
  save->setObjectName("savePicture");
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, &AreaView::SaveAs);
  auto* copy = new QAction(QString::fromUtf8(texts_.copyPicture), this);
  copy->setObjectName("copyPicture");
  connect(copy, &QAction::triggered, this, &AreaView::Copy);
  auto* print = new QAction(QString::fromUtf8(texts_.printPicture), this);
  print->setObjectName("printPicture");
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &AreaView::Print);
  addActions({save, copy, print});
}

void AreaView::Refresh() {
  const kit::Picture* screen = kit::ScreenPicture();
  if (!screen) {
    image_ = QImage();
    return;
  }
  const void* pixels = screen->Pixels().data();
  if (kit::ScreenRevision() == revision_ && pixels == pixels_) return;
  revision_ = kit::ScreenRevision();
  pixels_ = pixels;
  // 0xRRGGBB pixels are QImage::Format_RGB32 with the top byte ignored. The
  // image shares the core's screen pixels; the core changes them only when
  // it copies an area, which bumps the revision checked before each paint.
  image_ = QImage(reinterpret_cast<const uchar*>(screen->Pixels().data()), screen->Width(),
                  screen->Height(), screen->Width() * 4, QImage::Format_RGB32);
  setGeometry(kit::ScreenX(), kit::ScreenY(), screen->Width(), screen->Height());
  show();
  update();
}

QImage AreaView::ScreenImage() {
  const kit::Picture* screen = kit::ScreenPicture();
  if (!screen) return QImage();
  return QImage(reinterpret_cast<const uchar*>(screen->Pixels().data()), screen->Width(),
                screen->Height(), screen->Width() * 4, QImage::Format_RGB32)
      .copy();
}

QRect AreaView::PictureRect(qreal dpr) const {
  // The largest whole factor not above the ratio: every picture pixel
  // becomes a square of whole device pixels, none blurred or uneven.
  const int factor = std::max(1, static_cast<int>(std::floor(dpr + 1e-6)));
  const QSize size = image_.size() * factor;
  const int width = static_cast<int>(std::lround(this->width() * dpr));
  const int height = static_cast<int>(std::lround(this->height() * dpr));
  return QRect(QPoint((width - size.width()) / 2, (height - size.height()) / 2), size);
}

void AreaView::paintEvent(QPaintEvent*) {
  Refresh();
  QPainter painter(this);
  const qreal dpr = painter.device()->devicePixelRatioF();
  // Drawn in device pixels, nearest neighbour.
  painter.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect picture = PictureRect(dpr);
  const QRect all(0, 0, static_cast<int>(std::lround(width() * dpr)),
                  static_cast<int>(std::lround(height() * dpr)));
  if (!picture.contains(all)) painter.fillRect(all, palette().color(QPalette::Window));
  painter.drawImage(picture, image_);
  if (!painted_) {
    painted_ = true;
    emit FirstPainted();
  }
}

void AreaView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || image_.isNull()) return QWidget::mousePressEvent(event);
  // The click names the picture pixel under the pointer, as a client pixel:
  // the world point read out is the one drawn there, at any scale.
  const qreal dpr = devicePixelRatioF();
  const QRect picture = PictureRect(dpr);
  const int factor = picture.width() / image_.width();
  const QPointF device = event->position() * dpr;
  // A pointer on device pixel d arrives as d / dpr; the margin undoes the
  // rounding of the way back.
  const int px = static_cast<int>(std::floor((device.x() - picture.x()) / factor + 1e-6));
  const int py = static_cast<int>(std::floor((device.y() - picture.y()) / factor + 1e-6));
  kit::PostClick(x() + px, y() + py);
  event->accept();
}

void AreaView::PaintOnPage(QPainter& painter, const QImage& picture, const QRect& page) {
  if (picture.isNull() || page.isEmpty()) return;
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  const QRect target(page.x() + (page.width() - size.width()) / 2,
                     page.y() + (page.height() - size.height()) / 2, size.width(), size.height());
  painter.drawImage(target, picture);
}

void AreaView::SaveAs() {
  const QImage picture = ScreenImage();
  if (picture.isNull()) return;
  // The formats offered, as the file dialog names them.
  const QString pngFilter = QString::fromUtf8(texts_.pngFilter);
  const QString bmpFilter = QString::fromUtf8(texts_.bmpFilter);
  QFileDialog dialog(this, QString::fromUtf8(texts_.savePictureTitle));
  dialog.setObjectName("savePictureDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({pngFilter, bmpFilter});
  dialog.setDirectory(QDir::current());
  dialog.setDefaultSuffix("png");
  dialog.selectFile(QString::fromUtf8(texts_.pictureName) + ".png");
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog, bmpFilter](const QString& filter) {
            dialog.setDefaultSuffix(filter == bmpFilter ? "bmp" : "png");
          });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString path = dialog.selectedFiles().constFirst();
  // A name without one of the two suffixes gets the chosen format's.
  QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != "png" && suffix != "bmp") {
    suffix = dialog.selectedNameFilter() == bmpFilter ? "bmp" : "png";
    path += "." + suffix;
  }
  if (picture.save(path, suffix == "bmp" ? "BMP" : "PNG")) {
    emit PictureSaved(QFileInfo(path).absoluteFilePath());
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(texts_.saveFailedTitle),
                              QString::fromUtf8(texts_.saveFailed).arg(path), QMessageBox::Ok,
                              this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void AreaView::Copy() {
  const QImage picture = ScreenImage();
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

void AreaView::Print() {
  const QImage picture = ScreenImage();
  if (picture.isNull()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromUtf8(texts_.pictureName));
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QString::fromUtf8(texts_.printTitle));
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter painter(&printer);
  PaintOnPage(painter, picture, painter.viewport());
}

}  // namespace qtfront
