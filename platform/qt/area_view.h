// SPDX-License-Identifier: GPL-3.0-or-later
// The graphic area as the screen shows it: the picture copied last, scaled
// by whole device pixels, with a context menu to save, copy and print it
// and to hear its curve.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/core/cross_hair.h"
#include "platform/core/keys.h"
#include "platform/core/system.h"

class QAction;
class QPagedPaintDevice;
class QPainter;

namespace qtfront {

class AreaView : public QWidget {
  Q_OBJECT
 public:
  // The menu and its dialogs show the system's texts; its areaDescription
  // says in words what the picture shows.
  AreaView(QWidget* parent, const kit::SystemDescription& system);
  // Adds the context menu's actions (save, copy, print) with their keys,
  // once: they play no part in the first picture of the window.
  void AddActions();
  // Takes the screen picture if the core copied a new one.
  void Refresh();
  // Logical pixels per picture pixel.
  void SetScale(qreal scale);
  // A copy of the picture the screen shows, at its own size; null before
  // any area exists.
  static QImage ScreenImage();
  // Draws `picture` as large as `page` holds it, aspect kept, centred: by
  // the largest whole factor that fits, each pixel an exact square, or
  // shrunk where not even one does.
  static void PaintOnPage(QPainter& painter, const QImage& picture, const QRect& page);
  // Prints `picture` on `printer`'s page, losslessly (no JPEG).
  static bool PrintPicture(QPagedPaintDevice& printer, const QImage& picture);

  // What the picture shows, for screen readers (in spoken form).
  QString Description() const;
  // What a click at the cross-hair would read out, in spoken form.
  QString CrossHairSaid();
  // Where the cross-hair that the keyboard moves and clicks with lies in
  // the widget.
  QPoint CrossHairPoint();
  // The keys the window's rule gave the cross-hair: an arrow moves it, and
  // the click posts the window's click at it.
  void MoveCrossHair(kit::Key arrow, int modifiers);
  void ClickCrossHair();
  // Plays the screen's curve as a tone (kit::ScreenTone); what it was is
  // told once it has played, or at once where there is none or no sound.
  void PlayTone();

 signals:
  // The user saved the picture to this file.
  void PictureSaved(const QString& path);
  // The picture has been painted for the first time.
  void FirstPainted();
  // The keyboard moved the cross-hair.
  void CrossHairMoved();
  // What the tone played (or that there was none), in spoken form.
  void ToneTold(const QString& said);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Where the picture lies in the widget's device pixels at ratio `dpr`.
  QRect PictureRect(qreal dpr) const;
  void SaveAs();
  void Copy();
  void Print();
  // The window's click at picture pixel (x, y), as the pointer gives it.
  void ClickAt(int x, int y);

  const kit::SystemDescription& system_;
  const kit::Texts& texts_;
  qreal scale_ = 1;
  kit::CrossHair crossHair_;
  class TonePlayer* player_ = nullptr;  // made at the first tone
  QString toneSaid_;                    // told when the tone playing ends
  QImage image_;
  std::uint64_t revision_ = 0;
  const void* pixels_ = nullptr;  // the screen pixels image_ shares
  bool painted_ = false;
};

}  // namespace qtfront
