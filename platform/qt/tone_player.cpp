// SPDX-License-Identifier: GPL-3.0-or-later
// The tone through Qt Multimedia's audio sink, from a buffer of the samples.
#include "platform/qt/tone_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QtEndian>

#include "platform/core/tone.h"

namespace qtfront {

TonePlayer::TonePlayer(QObject* parent) : QObject(parent) {}

TonePlayer::~TonePlayer() { Stop(); }

void TonePlayer::Stop() {
  ++played_;  // a Finished on its way is of a tone cut off: none
  if (!sink_) return;
  sink_->disconnect(this);
  sink_->stop();
  delete sink_;
  sink_ = nullptr;
  buffer_.close();
}

bool TonePlayer::Play(const std::vector<std::int16_t>& samples) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(kit::kToneRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return false;

  // The sink takes the samples in the machine's byte order.
  bytes_.resize(static_cast<qsizetype>(samples.size() * 2));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    qToUnaligned(samples[i], bytes_.data() + 2 * i);
  }
  buffer_.setData(bytes_);
  buffer_.open(QIODevice::ReadOnly);
  sink_ = new QAudioSink(device, format, this);
  const unsigned tone = played_;
  connect(sink_, &QAudioSink::stateChanged, this, [this, tone](QAudio::State state) {
    // Idle: the buffer has run out; stopped: the output failed. The sink
    // goes once its signal has returned.
    if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
    QMetaObject::invokeMethod(
        this,
        [this, tone] {
          if (tone != played_) return;
          Stop();
          emit Finished();
        },
        Qt::QueuedConnection);
  });
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    Stop();
    return false;
  }
  return true;
}

}  // namespace qtfront
