// SPDX-License-Identifier: GPL-3.0-or-later
// A curve of the drawing area as a tone, for whoever cannot see it: as x
// sweeps from the left end of the curve's part on screen to the right end,
// the pitch follows y; a short click marks each listed point and each
// crossing of the x axis; below the axis the tone sounds brighter. The core
// renders the samples, bit for bit the same in every build and front end
// (no library function whose last bits differ between C libraries); a front
// end only plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/area_content.h"

namespace kit {

struct SystemDescription;

constexpr int kToneRate = 44100;         // samples a second, mono, 16 bits signed
constexpr int kToneSweepMs = 3000;       // the sweep from the left end to the right
constexpr double kToneLowHz = 220;       // the pitch of the lowest y heard
constexpr int kToneOctaves = 3;          // ... and how far above it the highest lies
constexpr int kToneClickMs = 4;          // a click's length
constexpr int kToneClickHz = kToneRate / 4;  // its pitch: far above every tone's overtones

struct Tone {
  std::vector<std::int16_t> samples;  // kToneRate a second; none without a curve on screen
  std::string curve;                  // the curve's name ("f")
  double fromX = 0, toX = 0;          // the sweep: its part on screen, left to right
  double lowY = 0, highY = 0;         // its lowest and highest point on screen
  // The y of the lowest and the highest pitch: the curve's range on screen,
  // widened to the x axis where the picture shows it, so that a curve above
  // the axis sounds high and one below it low.
  double pitchLowY = 0, pitchHighY = 0;
};

// The curve a tone plays (AreaContent::LatestCurve), none without one.
const PlottedCurve* HeardCurve(const AreaContent& content);

// The tone of `curve` in a picture of width by height pixels, with a click
// at each of `points` of the curve's run that the picture shows.
Tone RenderTone(const PlottedCurve& curve, const std::vector<ListedPoint>& points, int width,
                int height);

// The tone of the curve the screen's picture shows (HeardCurve of
// ScreenContent); no samples when it shows none.
Tone ScreenTone();

// What a reader says of the tone, in spoken form: the curve, its sweep and
// its range (the system's Text::toneSaid), or Text::toneNone without one;
// where a front end found no output to play it on (`played` false), that
// first (Text::toneNoDevice).
std::string ToneSaid(const Tone& tone, const SystemDescription& system, bool played = true);

// The samples as a WAV file: RIFF, PCM, mono, 16 bits little-endian, at
// kToneRate.
std::string EncodeWav(const std::vector<std::int16_t>& samples);

// Writes the file whole (WriteWholeFile); false when it cannot.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples);

}  // namespace kit
