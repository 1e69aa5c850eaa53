// Shows the core's screen picture at its place in the window.
#include "platform/qt/area_view.h"

#include <QPainter>

#include "platform/core/core.h"

namespace qtfront {

AreaView::AreaView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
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

void AreaView::paintEvent(QPaintEvent*) {
  Refresh();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

}  // namespace qtfront
