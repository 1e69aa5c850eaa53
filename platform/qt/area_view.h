// The graphic area as the screen shows it: the picture copied last.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace qtfront {

class AreaView : public QWidget {
  Q_OBJECT
 public:
  explicit AreaView(QWidget* parent);
  // Takes the screen picture if the core copied a new one.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  std::uint64_t revision_ = 0;
  const void* pixels_ = nullptr;  // the screen pixels image_ shares
};

}  // namespace qtfront
