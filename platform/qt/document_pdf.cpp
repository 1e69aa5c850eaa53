// SPDX-License-Identifier: GPL-3.0-or-later
// Documents on A4: blocks laid out top to bottom, a new page where the next
// one does not fit; a heading stays with what follows it, a picture is never
// split, long lists and report lines break between lines.
#include "platform/qt/document_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/core/files.h"

namespace qtfront {

namespace {

// The image owns its pixels, so it does not depend on the picture once made. It is filled row by
// row through scanLine, because QImage may place its rows differently from the picture's. The OR
// sets the unused top byte: 0x123456 is stored as 0xFF123456.
QImage ImageOf(const kit::Picture& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) row[x] = 0xFF000000u | picture.Pixel(x, y);
  }
  return image;
}

// The cursor y_ runs down the page. A block's method measures its text, asks Fit or its own test
// for room, draws at y_ and moves y_ past what it drew plus a closing gap. Measuring has to come
// first, since nothing drawn can be moved to the next page.
class Layout {
 public:
  // The painter must already be active on the device: its viewport gives the page size, read once
  // here and used for every page.
  Layout(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter) {
    const QRect page = painter.viewport();
    width_ = page.width();
    height_ = page.height();
    // Sizes in points scale with the device's resolution.
    dotsPerPoint_ = device.logicalDpiY() / 72.0;
    // No ligatures: "fi" stays two letters in the text, so that a search
    // for a word with "fi" in it finds it.
    body_ = QFont("DejaVu Sans");
    body_.setStyleStrategy(QFont::PreferNoShaping);
    body_.setPointSizeF(10.5);
    mono_ = QFont("DejaVu Sans Mono");
    mono_.setStyleHint(QFont::Monospace);
    mono_.setStyleStrategy(QFont::PreferNoShaping);
    mono_.setPointSizeF(8.5);
  }

  // A heading keeps at least a few lines of what follows on its page, all of
  // it when that is a picture (`following`: its height, or 0).
  void Heading(const std::string& text, int level, double following) {
    QFont font = body_;
    font.setBold(true);
    font.setPointSizeF(level <= 1 ? 18 : level == 2 ? 14 : 12);
    const double before = level <= 1 ? 0 : Points(level == 2 ? 14 : 8);
    const double height = TextHeight(font, text, Qt::TextWordWrap);
    const double keep = height + std::max(Points(60), following);
    // The gap above counts in the test for room, but NewPage drops it by setting y_ to 0. A
    // heading 20 points high asks for 80 points before text, and for 320 before a picture of 300.
    if (y_ > 0) y_ += before;
    if (y_ + keep > height_ && y_ > 0) NewPage();
    Text(font, text, Qt::TextWordWrap, height);
    if (level == 2) {
      painter_.setPen(QPen(Qt::black, Points(0.8)));
      painter_.drawLine(QPointF(0, y_ + Points(2)), QPointF(width_, y_ + Points(2)));
    }
    y_ += Points(6);
  }

  void Paragraph(const std::string& text) {
    const double height = TextHeight(body_, text, Qt::TextWordWrap);
    Fit(height);
    Text(body_, text, Qt::TextWordWrap, height);
    y_ += Points(4);
  }

  void Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    QFont answerFont = mono_;
    answerFont.setBold(true);
    answerFont.setPointSizeF(body_.pointSizeF());
    int number = 0;
    for (const auto& [label, value] : pairs) {
      const QString numberText = QString::number(++number) + ".";
      const double indent = Points(22);
      const QString text = QString::fromStdString(label);
      const QRectF area(indent, 0, width_ - indent, 1e9);
      painter_.setFont(body_);
      const QRectF labelBox = painter_.boundingRect(area, Qt::TextWordWrap, text);
      painter_.setFont(answerFont);
      // boundingRect measures with the painter's current font, so each font is set again before
      // its text is measured or drawn. Values may break inside a word, as a long one need not
      // contain a space.
      const QRectF valueBox =
          painter_.boundingRect(area, Qt::TextWrapAnywhere, QString::fromStdString(value));
      const double height = labelBox.height() + valueBox.height();
      // Label and value are asked for as one height, so a page break falls between pairs, not
      // between a question and its answer.
      Fit(height);
      painter_.setFont(body_);
      painter_.drawText(QRectF(0, y_, indent, labelBox.height()), Qt::AlignLeft, numberText);
      painter_.drawText(QRectF(indent, y_, width_ - indent, labelBox.height()), Qt::TextWordWrap,
                        text);
      painter_.setFont(answerFont);
      painter_.drawText(QRectF(indent, y_ + labelBox.height(), width_ - indent, valueBox.height()),
                        Qt::TextWrapAnywhere, QString::fromStdString(value));
      y_ += height + Points(3);
    }
    y_ += Points(3);
  }

  void Lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      // An empty line is measured as a space, so it keeps the height of a line.
      const double height = TextHeight(mono_, line.empty() ? " " : line, Qt::TextWrapAnywhere);
      Fit(height);
      Text(mono_, line, Qt::TextWrapAnywhere, height);
    }
    y_ += Points(4);
  }

  void Blanks(int count) {
    const double step = Points(20);
    painter_.setPen(QPen(Qt::black, Points(0.5)));
    for (int i = 0; i < count; ++i) {
      Fit(step);
      // Moving down before drawing puts the rule at the bottom of its strip, with 20 points to
      // write in above it.
      y_ += step;
      painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    }
    y_ += Points(6);
  }

  // The height a picture and its caption take.
  double PictureHeight(const kit::Picture& picture, const std::string& caption) {
    const double captionHeight =
        caption.empty() ? 0 : TextHeight(SmallFont(), caption, Qt::TextWordWrap);
    // The same sum that Picture passes to Fit; the two must change together, or a heading reserves
    // the wrong room for its picture.
    return picture.Height() * Scale(picture) + captionHeight + Points(8);
  }

  void Picture(const kit::Picture& picture, const std::string& caption) {
    const QImage image = ImageOf(picture);
    const double scale = Scale(picture);
    const double w = image.width() * scale, h = image.height() * scale;
    const double captionHeight =
        caption.empty() ? 0 : TextHeight(SmallFont(), caption, Qt::TextWordWrap);
    Fit(h + captionHeight + Points(8));
    y_ += Points(4);
    painter_.drawImage(QRectF(0, y_, w, h), image);
    painter_.setPen(QPen(Qt::black, Points(0.5)));
    // Only an outline: a brush would fill the rectangle over the picture just drawn.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(0, y_, w, h));
    y_ += h + Points(2);
    if (!caption.empty()) Text(SmallFont(), caption, Qt::TextWordWrap, captionHeight);
    y_ += Points(6);
  }

  bool ok() const { return ok_; }

 private:
  double Points(double points) const { return points * dotsPerPoint_; }
  // Pictures are scaled by a whole factor where the page allows, so that each
  // pixel becomes an exact square of device pixels; otherwise to the width.
  double Scale(const kit::Picture& picture) const {
    // With a width of 2000 dots, a picture 640 pixels wide gets factor 3 and takes 1920 dots; one
    // 3000 pixels wide gives 0 here and is shrunk by 2/3. Only the width counts, not the page's
    // height.
    const double scale = std::floor(width_ / picture.Width());
    return scale >= 1 ? scale : width_ / picture.Width();
  }
  QFont SmallFont() const {
    QFont font = body_;
    font.setPointSizeF(8.5);
    return font;
  }
  double TextHeight(const QFont& font, const std::string& text, int flags) {
    painter_.setFont(font);
    // The box is practically endless downwards, so only the page width limits the text and the
    // result is its full wrapped height.
    return painter_
        .boundingRect(QRectF(0, 0, width_, 1e9), flags, QString::fromStdString(text))
        .height();
  }
  // Starts no page itself: the caller makes room first and passes the height measured with the
  // same font and flags.
  void Text(const QFont& font, const std::string& text, int flags, double height) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, y_, width_, height), flags, QString::fromStdString(text));
    y_ += height;
  }
  // Starts a new page unless `height` fits below y (or the page is fresh).
  void Fit(double height) {
    // On a fresh page even a block too tall for it is drawn, as another new page would only leave
    // a blank one behind.
    if (y_ > 0 && y_ + height > height_) NewPage();
  }
  void NewPage() {
    // newPage stands first so that it is still called after an earlier failure; one failure keeps
    // ok_ false to the end.
    ok_ = device_.newPage() && ok_;
    y_ = 0;
  }

  QPagedPaintDevice& device_;
  QPainter& painter_;
  // In device dots. A closing gap may carry y_ past height_; the next Fit then starts a page.
  double width_ = 0, height_ = 0, y_ = 0;
  double dotsPerPoint_ = 1;
  QFont body_, mono_;
  bool ok_ = true;
};

}  // namespace

bool PaintDocument(const kit::Document& document, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Pictures go into the file with lossless compression, not as JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  Layout layout(device, painter);
  using Kind = kit::DocumentBlock::Kind;
  const std::vector<kit::DocumentBlock>& blocks = document.blocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const kit::DocumentBlock& b = blocks[i];
    switch (b.kind) {
      case Kind::kHeading: {
        const bool picture = i + 1 < blocks.size() && blocks[i + 1].kind == Kind::kPicture &&
                             blocks[i + 1].picture;
        layout.Heading(b.text, b.level,
                       picture ? layout.PictureHeight(*blocks[i + 1].picture, blocks[i + 1].caption)
                               : 0);
        break;
      }
      case Kind::kParagraph: layout.Paragraph(b.text); break;
      case Kind::kPairs: layout.Pairs(b.pairs); break;
      case Kind::kLines: layout.Lines(b.lines); break;
      case Kind::kBlanks: layout.Blanks(b.count); break;
      case Kind::kPicture:
        if (b.picture) layout.Picture(*b.picture, b.caption);
        break;
    }
  }
  // The painter is ended first, whether or not a page failed.
  return painter.end() && layout.ok();
}

bool WritePdf(const kit::Document& document, const std::string& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(document.title));
    writer.setCreator("tambrix");
    // Nothing has been written to the path yet, so a failure in painting leaves a file already
    // there as it was.
    if (!PaintDocument(document, writer)) return false;
  }
  const QByteArray& bytes = buffer.data();
  // The size is passed along because PDF data can hold zero bytes, which would end a plain C
  // string early.
  return kit::WriteWholeFile(path, std::string(bytes.constData(), bytes.size()));
}

}  // namespace qtfront
