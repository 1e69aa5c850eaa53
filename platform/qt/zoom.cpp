// SPDX-License-Identifier: GPL-3.0-or-later
// The window's scale: whole device pixels per layout pixel, and the panel's
// texts fitted into their places.
#include "platform/qt/zoom.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace qtfront {

int BaseFactor(qreal dpr, qreal logicalDpi, QSize available, QSize content, QSize frame) {
  // A pixel ratio of 1.5 at 96 dpi gives 1.5, so `down` is 1 and `nearest` is 2, and the room on
  // the screen decides between them.
  const qreal enlargement = dpr * logicalDpi / 96.0;
  // The small addend keeps a product that falls just short of a whole number, such as 1.9999999,
  // from being floored to 1.
  const int down = std::max(1, static_cast<int>(std::floor(enlargement + 1e-6)));
  const int nearest = std::max(1, static_cast<int>(std::lround(enlargement)));
  // Equal values mean that nothing was rounded up, so the factor stands even if the window does
  // not fit.
  if (nearest == down) return down;
  const QSize needed = content * nearest + frame;
  return needed.width() <= available.width() && needed.height() <= available.height() ? nearest
                                                                                      : down;
}

QRect ScaledRect(const QRect& layout, qreal scale) {
  // At scale 1.5 a corner at 3 lies at 4.5 and goes to 4, while a width of 3 becomes 4.5 and goes
  // to 5.
  const int x = static_cast<int>(std::floor(layout.x() * scale + 1e-6));
  const int y = static_cast<int>(std::floor(layout.y() * scale + 1e-6));
  return QRect(QPoint(x, y), ScaledSize(layout.size(), scale));
}

QSize ScaledSize(const QSize& layout, qreal scale) {
  // Subtracting the small amount keeps a rounding error such as 300.0000001 from adding a pixel.
  return QSize(static_cast<int>(std::ceil(layout.width() * scale - 1e-6)),
               static_cast<int>(std::ceil(layout.height() * scale - 1e-6)));
}

QFont FittedFont(QFont font, const QString& text, QSize room, int margin) {
  // The margin narrows the width only; the height may use the whole room.
  const QSize inner = room - QSize(2 * margin, 0);
  for (int step = 0; step < 100; ++step) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    if (width <= inner.width() && height <= inner.height()) break;
    // Smaller by what is missing, at least a little each time; point sizes
    // where the font has them, else pixels; never below 4.
    const qreal ratio = std::min(static_cast<qreal>(inner.width()) / std::max(1, width),
                                 static_cast<qreal>(inner.height()) / std::max(1, height));
    // A text 120 wide in 90 gives 0.75, so 12 points become 9. The lower bound keeps the factor
    // positive when the room is zero or negative. At size 4 the loop ends even if the text still
    // does not fit.
    const qreal shrink = std::clamp(ratio, 0.5, 0.97);
    if (font.pointSizeF() > 0) {
      if (font.pointSizeF() <= 4) break;
      font.setPointSizeF(std::max(4.0, font.pointSizeF() * shrink));
    } else {
      if (font.pixelSize() <= 4) break;
      font.setPixelSize(std::max(4, std::min(font.pixelSize() - 1,
                                             static_cast<int>(font.pixelSize() * shrink))));
    }
  }
  return font;
}

}  // namespace qtfront
