// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the core's tone samples on the default audio output. The output is
// looked for only when a tone is to play, so that the window starts (and
// runs) where there is none.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <vector>

class QAudioSink;

namespace qtfront {

class TonePlayer : public QObject {
  Q_OBJECT
 public:
  explicit TonePlayer(QObject* parent);
  ~TonePlayer() override;
  // Plays `samples` (kit::kToneRate a second, mono, 16 bits), cutting off
  // a tone still playing; false when no output takes them.
  bool Play(const std::vector<std::int16_t>& samples);

 signals:
  // The samples Play took have all been played.
  void Finished();

 private:
  void Stop();

  QAudioSink* sink_ = nullptr;
  unsigned played_ = 0;  // counts the tones begun and cut off
  QByteArray bytes_;
  QBuffer buffer_;
};

}  // namespace qtfront
