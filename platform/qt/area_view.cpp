// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the core's screen picture at its place in the window; saves, copies
// and prints it on request.
#include "platform/qt/area_view.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/core/core.h"
#include "platform/core/spoken.h"
#include "platform/core/spoken_form.h"
#include "platform/core/tone.h"
#include "platform/qt/save_dialog.h"
#include "platform/qt/tone_player.h"
#include "platform/qt/zoom.h"

namespace qtfront {

using kit::Text;

AreaView::AreaView(QWidget* parent, const kit::SystemDescription& system)
    : QWidget(parent), system_(system), texts_(system.texts) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // Tab reaches the picture: its cross-hair clicks as the mouse does.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QString::fromUtf8(texts_[Text::areaName]));
}

QString AreaView::Description() const {
  if (!system_.areaDescription) return QString();
  return QString::fromStdString(kit::SpokenPiece(system_.areaDescription(), 0, {}, system_));
}

QString AreaView::CrossHairSaid() { return QString::fromStdString(crossHair_.Said(system_)); }

void AreaView::AddActions() {
  if (!actions().isEmpty()) return;
  auto* save = new QAction(QString::fromUtf8(texts_[Text::savePictureAs]), this);
  save->setObjectName("savePicture");
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, &AreaView::SaveAs);
  auto* copy = new QAction(QString::fromUtf8(texts_[Text::copyPicture]), this);
  copy->setObjectName("copyPicture");
  connect(copy, &QAction::triggered, this, &AreaView::Copy);
  auto* print = new QAction(QString::fromUtf8(texts_[Text::printPicture]), this);
  print->setObjectName("printPicture");
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &AreaView::Print);
  // The space bar plays it where the area has the focus (the core's key
  // rule): the menu names the key without taking it as a shortcut.
  auto* hear = new QAction(QString::fromUtf8(texts_[Text::hearCurve]) + QLatin1Char('\t') +
                               QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText),
                           this);
  hear->setObjectName("hearCurve");
  connect(hear, &QAction::triggered, this, &AreaView::PlayTone);
  addActions({save, copy, print, hear});
}

void AreaView::PlayTone() {
  const kit::Tone tone = kit::ScreenTone();
  const QString said = QString::fromStdString(kit::ToneSaid(tone, system_));
  if (tone.samples.empty()) {
    emit ToneTold(said);
    return;
  }
  if (!player_) {
    player_ = new TonePlayer(this);
    connect(player_, &TonePlayer::Finished, this, [this] { emit ToneTold(toneSaid_); });
  }
  toneSaid_ = said;
  if (!player_->Play(tone.samples)) {
    emit ToneTold(QString::fromStdString(kit::ToneSaid(tone, system_, false)));
  }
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
  setGeometry(ScaledRect(QRect(kit::ScreenX(), kit::ScreenY(), screen->Width(), screen->Height()),
                         scale_));
  show();
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void AreaView::SetScale(qreal scale) {
  scale_ = scale;
  if (!image_.isNull()) {
    setGeometry(ScaledRect(QRect(kit::ScreenX(), kit::ScreenY(), image_.width(), image_.height()),
                           scale_));
  }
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
  const int factor = std::max(1, static_cast<int>(std::floor(dpr * scale_ + 1e-6)));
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
  const std::optional<kit::CrossHair::Point> cross = crossHair_.At();
  if (hasFocus() && !image_.isNull() && cross) {
    // The cross-hair inverts what it covers: seen on any picture, and its
    // arms, three pixels thick, stay seen over an axis they lie on.
    const int factor = picture.width() / image_.width();
    const QPoint middle = picture.topLeft() + QPoint(cross->x, cross->y) * factor;
    // At an edge (a traced point off the picture stands there) its arms end
    // at the picture's edge.
    painter.setClipRect(picture);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const int arm = (kit::kCrossHairArm - kit::kCrossHairGap) * factor;
    const int gap = (kit::kCrossHairGap + 1) * factor;
    for (int side : {-1, 1}) {
      const int near = side < 0 ? -gap - arm + factor : gap;
      painter.fillRect(QRect(middle.x() + near, middle.y() - factor, arm, 3 * factor), Qt::white);
      painter.fillRect(QRect(middle.x() - factor, middle.y() + near, 3 * factor, arm), Qt::white);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipping(false);
  }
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
  ClickAt(px, py);
  event->accept();
}

QPoint AreaView::CrossHairPoint() {
  const std::optional<kit::CrossHair::Point> cross = crossHair_.At();
  if (image_.isNull() || !cross) return rect().center();
  const qreal dpr = devicePixelRatioF();
  const QRect picture = PictureRect(dpr);
  const int factor = picture.width() / image_.width();
  const QPoint middle = picture.topLeft() + QPoint(cross->x, cross->y) * factor;
  return ((QPointF(middle) + QPointF(factor, factor) / 2) / dpr).toPoint();
}

void AreaView::ClickAt(int x, int y) { kit::PostClick(kit::ScreenX() + x, kit::ScreenY() + y); }

void AreaView::MoveCrossHair(kit::Key arrow, int modifiers) {
  crossHair_.Move(arrow, modifiers);
  update();
  emit CrossHairMoved();
}

void AreaView::ClickCrossHair() { crossHair_.Click(); }

void AreaView::focusInEvent(QFocusEvent*) { update(); }
void AreaView::focusOutEvent(QFocusEvent*) { update(); }

void AreaView::PaintOnPage(QPainter& painter, const QImage& picture, const QRect& page) {
  if (picture.isNull() || page.isEmpty()) return;
  const int factor =
      std::min(page.width() / picture.width(), page.height() / picture.height());
  const QSize size = factor >= 1 ? picture.size() * factor
                                 : picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  const QRect target(page.x() + (page.width() - size.width()) / 2,
                     page.y() + (page.height() - size.height()) / 2, size.width(), size.height());
  painter.drawImage(target, picture);
}

void AreaView::SaveAs() {
  const QImage picture = ScreenImage();
  if (picture.isNull()) return;
  const QString path =
      AskSavePath(this, QString::fromUtf8(texts_[Text::savePictureTitle]), "savePictureDialog",
                  QString::fromUtf8(texts_[Text::pictureName]),
                  {{QString::fromUtf8(texts_[Text::pngFilter]), "png"},
                   {QString::fromUtf8(texts_[Text::bmpFilter]), "bmp"}});
  if (path.isEmpty()) return;
  const bool bmp = QFileInfo(path).suffix().toLower() == "bmp";
  if (picture.save(path, bmp ? "BMP" : "PNG")) {
    emit PictureSaved(QFileInfo(path).absoluteFilePath());
    return;
  }
  WarnNotSaved(this, QString::fromUtf8(texts_[Text::saveFailedTitle]),
               QString::fromUtf8(texts_[Text::saveFailed]).arg(path));
}

void AreaView::Copy() {
  const QImage picture = ScreenImage();
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

void AreaView::Print() {
  const QImage picture = ScreenImage();
  if (picture.isNull()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromUtf8(texts_[Text::pictureName]));
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QString::fromUtf8(texts_[Text::printTitle]));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintPicture(printer, picture);
}

bool AreaView::PrintPicture(QPagedPaintDevice& printer, const QImage& picture) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // A picture goes into a PDF compressed without loss, not as JPEG; drawn
  // unsmoothed, its pixels stay sharp squares.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  PaintOnPage(painter, picture, painter.viewport());
  return painter.end();
}

}  // namespace qtfront
