// SPDX-License-Identifier: GPL-3.0-or-later
// The graphic area as the screen shows it: the picture copied last, scaled
// by whole device pixels, with a context menu to save, copy and print it.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

#include "platform/core/system.h"

class QAction;
class QPainter;

namespace qtfront {

class AreaView : public QWidget {
  Q_OBJECT
 public:
  // The menu and its dialogs show `texts`.
  AreaView(QWidget* parent, const kit::SystemTexts& texts);
  // Adds the context menu's actions (save, copy, print) with their keys,
  // once: they play no part in the first picture of the window.
  void AddActions();
  // Takes the screen picture if the core copied a new one.
  void Refresh();
  // A copy of the picture the screen shows, at its own size; null before
  // any area exists.
  static QImage ScreenImage();
  // Draws `picture` as large as `page` holds it, aspect kept, centred.
  static void PaintOnPage(QPainter& painter, const QImage& picture, const QRect& page);

 signals:
  // The user saved the picture to this file.
  void PictureSaved(const QString& path);
  // The picture has been painted for the first time.
  void FirstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Where the picture lies in the widget's device pixels at ratio `dpr`.
  QRect PictureRect(qreal dpr) const;
  void SaveAs();
  void Copy();
  void Print();

  const kit::SystemTexts& texts_;
  QImage image_;
  std::uint64_t revision_ = 0;
  const void* pixels_ = nullptr;  // the screen pixels image_ shares
  bool painted_ = false;
};

}  // namespace qtfront
