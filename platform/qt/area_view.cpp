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
  if (!screen || kit::ScreenRevision() == revision_) return;
  revision_ = kit::ScreenRevision();
  // 0xRRGGBB pixels are QImage::Format_RGB32 with the top byte ignored.
  QImage view(reinterpret_cast<const uchar*>(screen->Pixels().data()), screen->Width(),
              screen->Height(), screen->Width() * 4, QImage::Format_RGB32);
  image_ = view.copy();
  setGeometry(kit::ScreenX(), kit::ScreenY(), screen->Width(), screen->Height());
  show();
  update();
}

void AreaView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

}  // namespace qtfront
