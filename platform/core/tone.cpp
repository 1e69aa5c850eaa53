// SPDX-License-Identifier: GPL-3.0-or-later
// The curve as a tone. Every sample comes from additions, multiplications
// and divisions of doubles (correctly rounded in IEEE arithmetic, and the
// build contracts none into a fused multiply-add) and from the one
// real-to-integer conversion: the oscillator's sine and the pitch's power of
// two are series of our own, so that the native build, the page and the
// node build give the same bytes.
#include "platform/core/tone.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/core/convert.h"
#include "platform/core/core.h"
#include "platform/core/files.h"
#include "platform/core/printf.h"
#include "platform/core/spoken_form.h"
#include "platform/core/system.h"

namespace kit {

namespace {

constexpr int kSweepSamples = kToneRate / 1000 * kToneSweepMs;
constexpr int kClickSamples = kToneRate / 1000 * kToneClickMs;
// Two clicks closer than this are one (a listed zero where the curve
// crosses the axis).
constexpr int kClickGap = 2 * kClickSamples;
// Loudness, of full scale: the tone at most kToneLevel * 1.1 (the bright
// harmonics' weights), a click kClickLevel, both together below full scale.
constexpr double kToneLevel = 0.4;
constexpr double kClickLevel = 0.45;
// The tone fades in and out over 5 ms, where it starts and ends and where
// the curve leaves the picture or comes back; its brightness changes as
// fast where the curve crosses the axis. Sudden steps would click.
constexpr double kRampStep = 1.0 / (kToneRate / 200);
// Below the axis, the tone's first three harmonics by these weights: a
// brighter sound of the same pitch.
constexpr double kBright1 = 0.5;
constexpr double kBright2 = 0.35;
constexpr double kBright3 = 0.25;

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;

// sin(2 pi p) for p in [0, 1): folded onto a quarter turn, then the Taylor
// series to x^13, whose error on [0, pi/2] is below 7e-10.
double TurnSine(double p) {
  double sign = 1;
  if (p >= 0.5) {
    p -= 0.5;
    sign = -1;
  }
  if (p > 0.25) p = 0.5 - p;
  const double x = kTwoPi * p;
  const double x2 = x * x;
  double s = 1 - x2 * (1.0 / 156);
  s = 1 - x2 * (1.0 / 110) * s;
  s = 1 - x2 * (1.0 / 72) * s;
  s = 1 - x2 * (1.0 / 42) * s;
  s = 1 - x2 * (1.0 / 20) * s;
  s = 1 - x2 * (1.0 / 6) * s;
  return sign * x * s;
}

// The fraction of k * p, for p in [0, 1) and k of 1 to 3.
double Fraction(double kp) {
  while (kp >= 1) kp -= 1;
  return kp;
}

// 2^v for v in [0, kToneOctaves]: the whole octaves by doubling, the rest as
// e^(r ln 2) by its series to the 13th power (error below 1e-13).
double PowerOfTwo(double v) {
  double whole = 1;
  for (int octave = 0; octave < kToneOctaves && v >= 1; ++octave) {
    v -= 1;
    whole *= 2;
  }
  const double z = v * kLn2;
  double e = 1;
  for (int k = 13; k >= 1; --k) e = 1 + z * e * (1.0 / k);
  return whole * e;
}

// `value` a ramp's step nearer `target`, not past it.
double Toward(double value, double target) {
  return value < target ? std::min(target, value + kRampStep)
                        : std::max(target, value - kRampStep);
}

// Where t of [0, 1] of the sweep falls, as a sample.
int SampleAt(double t) {
  const int n = TruncToInt(t * (kSweepSamples - 1) + 0.5);
  return std::clamp(n, 0, kSweepSamples - 1);
}

// The share of the way from `from` to `to` at which `x` lies; halved
// first, so that no difference of two finite numbers overflows.
double ShareOf(double x, double from, double to) {
  const double span = 0.5 * to - 0.5 * from;
  if (!(span > 0)) return 0;
  return (0.5 * x - 0.5 * from) / span;
}

// A value for the sentence: four significant digits (whole numbers from
// 10000 on, never an exponent a reader spells out), and one that is tiny
// beside the other end of its range (what repeated addition leaves of a
// zero) as 0.
std::string Shown(double value, double other) {
  if (std::fabs(value) < 1e-9 * std::fabs(other)) value = 0;
  return std::fabs(value) < 1e4 ? Formatted("%.4g", value) : Formatted("%.0f", value);
}

}  // namespace

const PlottedCurve* HeardCurve(const AreaContent& content) {
  const std::optional<std::size_t> latest = content.LatestCurve();
  return latest ? &content.curves[*latest] : nullptr;
}

Tone RenderTone(const PlottedCurve& curve, const std::vector<ListedPoint>& points, int width,
                int height) {
  Tone tone;
  tone.curve = curve.name;
  const WorldToPixel& map = curve.map;
  auto seen = [&](double x, double y) { return map.Shows(x, y, width, height); };
  // The table in increasing x; a point that does not advance is left out.
  std::vector<double> xs, ys;
  std::vector<bool> shown;
  const std::size_t count = std::min(curve.x.size(), curve.y.size());
  for (std::size_t i = 0; i < count; ++i) {
    const double x = curve.x[i];
    if (!std::isfinite(x) || (!xs.empty() && !(x > xs.back()))) continue;
    xs.push_back(x);
    ys.push_back(curve.y[i]);
    shown.push_back(seen(x, curve.y[i]));
  }
  const auto first = std::find(shown.begin(), shown.end(), true);
  if (first == shown.end()) return tone;
  const auto last = std::find(shown.rbegin(), shown.rend(), true);
  tone.fromX = xs[static_cast<std::size_t>(first - shown.begin())];
  tone.toX = xs[static_cast<std::size_t>(shown.rend() - last - 1)];
  bool any = false;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (!shown[i]) continue;
    tone.lowY = any ? std::min(tone.lowY, ys[i]) : ys[i];
    tone.highY = any ? std::max(tone.highY, ys[i]) : ys[i];
    any = true;
  }
  tone.pitchLowY = tone.lowY;
  tone.pitchHighY = tone.highY;
  if (map.originY > -1 && map.originY < height) {
    tone.pitchLowY = std::min(tone.pitchLowY, 0.0);
    tone.pitchHighY = std::max(tone.pitchHighY, 0.0);
  }

  // The clicks: the listed points shown, and where the curve crosses the
  // axis between two points shown; one where they coincide.
  std::vector<int> clicks;
  for (const ListedPoint& p : points) {
    if (p.run == curve.run && seen(p.x, p.y) && p.x >= tone.fromX && p.x <= tone.toX) {
      clicks.push_back(SampleAt(ShareOf(p.x, tone.fromX, tone.toX)));
    }
  }
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!shown[i] || !shown[i + 1] || (ys[i] < 0) == (ys[i + 1] < 0)) continue;
    const double at = xs[i] + (xs[i + 1] - xs[i]) * (-ys[i] / (ys[i + 1] - ys[i]));
    clicks.push_back(SampleAt(ShareOf(at, tone.fromX, tone.toX)));
  }
  std::sort(clicks.begin(), clicks.end());
  std::vector<int> kept;
  for (int c : clicks) {
    if (kept.empty() || c >= kept.back() + kClickGap) kept.push_back(c);
  }

  // The sweep: sample n hears the curve at the n-th of kSweepSamples evenly
  // spaced x, between its table's points by straight lines, silent where a
  // piece leaves the picture.
  std::vector<double> wave(kSweepSamples + kClickSamples, 0.0);
  double phase = 0, gain = 0, bright = 0;
  std::size_t i = 0;  // the table's segment from xs[i] to xs[i + 1]
  for (int n = 0; n < kSweepSamples; ++n) {
    const double t = static_cast<double>(n) / (kSweepSamples - 1);
    const double x = tone.fromX * (1 - t) + tone.toX * t;
    while (i + 1 < xs.size() && xs[i + 1] < x) ++i;
    bool audible = false;
    double y = 0;
    if (x == xs[i] && shown[i]) {
      audible = true;
      y = ys[i];
    } else if (i + 1 < xs.size() && x == xs[i + 1] && shown[i + 1]) {
      audible = true;
      y = ys[i + 1];
    } else if (i + 1 < xs.size() && shown[i] && shown[i + 1]) {
      audible = true;
      y = ys[i] + (ys[i + 1] - ys[i]) * ((x - xs[i]) / (xs[i + 1] - xs[i]));
    }
    const bool ending = n >= kSweepSamples - kToneRate / 200;
    const double loud = audible && !ending ? 1 : 0;
    gain = Toward(gain, loud);
    if (audible) {
      const double below = y < 0 ? 1 : 0;
      bright = Toward(bright, below);
      double u = ShareOf(y, tone.pitchLowY, tone.pitchHighY);
      if (!(tone.pitchHighY > tone.pitchLowY)) u = 0.5;
      if (!(u >= 0)) u = 0;
      if (u > 1) u = 1;
      const double hz = kToneLowHz * PowerOfTwo(u * kToneOctaves);
      phase = Fraction(phase + hz * (1.0 / kToneRate));
    }
    if (gain == 0) continue;
    const double fundamental = TurnSine(phase);
    const double second = TurnSine(Fraction(2 * phase));
    const double third = TurnSine(Fraction(3 * phase));
    const double s = fundamental * (1 - bright * (1 - kBright1)) +
                     bright * (kBright2 * second + kBright3 * third);
    wave[static_cast<std::size_t>(n)] = kToneLevel * gain * s;
  }
  // A click: a burst at a quarter of the sample rate, whose samples are
  // 0, 1, 0, -1, dying away.
  constexpr double kQuarterTurn[] = {0, 1, 0, -1};
  for (int c : kept) {
    for (int k = 0; k < kClickSamples; ++k) {
      const double fade = 1 - static_cast<double>(k) / kClickSamples;
      wave[static_cast<std::size_t>(c + k)] += kClickLevel * fade * kQuarterTurn[k % 4];
    }
  }
  tone.samples.reserve(wave.size());
  for (double w : wave) {
    const double scaled = w * 32767;
    const int v = TruncToInt(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    tone.samples.push_back(static_cast<std::int16_t>(std::clamp(v, -32767, 32767)));
  }
  return tone;
}

Tone ScreenTone() {
  const AreaContent& content = ScreenContent();
  const PlottedCurve* curve = HeardCurve(content);
  const Picture* screen = ScreenPicture();
  if (!curve || !screen) return Tone{};
  return RenderTone(*curve, content.points, screen->Width(), screen->Height());
}

std::string ToneSaid(const Tone& tone, const SystemDescription& system, bool played) {
  if (tone.samples.empty()) return SpokenRow(system.texts[Text::toneNone], system);
  const double xEnd = std::max(std::fabs(tone.fromX), std::fabs(tone.toX));
  const double yEnd = std::max(std::fabs(tone.lowY), std::fabs(tone.highY));
  std::string said = system.texts[Text::toneSaid];
  said = Filled(std::move(said), "%1", tone.curve);
  said = Filled(std::move(said), "%2", Shown(tone.fromX, xEnd));
  said = Filled(std::move(said), "%3", Shown(tone.toX, xEnd));
  said = Filled(std::move(said), "%4", Shown(tone.lowY, yEnd));
  said = Filled(std::move(said), "%5", Shown(tone.highY, yEnd));
  if (!played) said = std::string(system.texts[Text::toneNoDevice]) + " " + said;
  return SpokenRow(said, system);
}

std::string EncodeWav(const std::vector<std::int16_t>& samples) {
  std::string out;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out += static_cast<char>((value >> (8 * b)) & 0xFF);
  };
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);              // the format chunk's size
  put(1, 2);               // PCM
  put(1, 2);               // one channel
  put(kToneRate, 4);       // samples a second
  put(kToneRate * 2, 4);   // bytes a second
  put(2, 2);               // bytes a sample frame
  put(16, 2);              // bits a sample
  out += "data";
  put(data, 4);
  out.reserve(out.size() + data);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return out;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  return WriteWholeFile(path, EncodeWav(samples));
}

}  // namespace kit
