// SPDX-License-Identifier: GPL-3.0-or-later
// The curve as a tone, heard back: the samples are decoded as a listener
// would take them apart (the pitch of each short window, where the clicks
// fall, how bright the sound is), never through the renderer's own
// numbers, and held to the curve they play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/area_content.h"
#include "platform/core/tone.h"
#include "system_fixture.h"

namespace {

using kit::ListedPoint;
using kit::PlottedCurve;
using kit::PointKind;
using kit::Tone;

constexpr double kPi = 3.141592653589793;
constexpr int kRate = kit::kToneRate;
constexpr int kSweep = kRate / 1000 * kit::kToneSweepMs;
constexpr int kWindow = 1024;  // 23 ms: the pitch hardly moves within it

// The Hann-windowed spectrum's magnitude at `hz` of the window centred on
// sample `centre` (Goertzel's recursion).
double Magnitude(const std::vector<std::int16_t>& s, int centre, double hz, int length = kWindow) {
  const int from = centre - length / 2;
  const double w = 2 * kPi * hz / kRate;
  const double k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (int n = 0; n < length; ++n) {
    const int at = from + n;
    const double x = at >= 0 && at < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(at)] : 0;
    const double hann = 0.5 - 0.5 * std::cos(2 * kPi * n / (length - 1));
    const double s0 = x * hann + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2));
}

// The strongest frequency from 150 to 2200 Hz, in steps of an eighth of a
// semitone; 0 in a silent window.
double PitchAt(const std::vector<std::int16_t>& s, int centre) {
  double best = 0, bestHz = 0;
  for (double hz = 150; hz < 2200; hz *= std::pow(2.0, 1.0 / 96)) {
    const double m = Magnitude(s, centre, hz);
    if (m > best) {
      best = m;
      bestHz = hz;
    }
  }
  // Below a hundredth of a full-scale tone's magnitude: silence.
  return best > 0.01 * 32767 * kWindow / 4 ? bestHz : 0;
}

// The second harmonic's strength over the fundamental's: how bright it sounds.
double Brightness(const std::vector<std::int16_t>& s, int centre, double hz) {
  return Magnitude(s, centre, 2 * hz) / Magnitude(s, centre, hz);
}

// Where the clicks begin: the samples at which a burst at a quarter of the
// sample rate (which no tone comes near) rises above a quarter of a click's
// strength, one per burst.
std::vector<int> ClickStarts(const std::vector<std::int16_t>& s) {
  constexpr int kLength = 64, kHop = 8;
  const double threshold = 0.25 * 0.45 * 32767 * kLength / 4;
  std::vector<int> starts;
  int quietSince = 0;
  bool inClick = false;
  for (int c = kLength / 2; c + kLength / 2 < static_cast<int>(s.size()); c += kHop) {
    const bool loud = Magnitude(s, c, kRate / 4.0, kLength) > threshold;
    if (loud && !inClick) starts.push_back(c);
    if (loud) quietSince = c;
    inClick = loud || c - quietSince < kLength;
  }
  return starts;
}

// The sample at which the sweep hears x.
int SampleOf(const Tone& t, double x) {
  return static_cast<int>(std::lround((x - t.fromX) / (t.toX - t.fromX) * (kSweep - 1)));
}

// The x the sweep hears at sample n.
double XAt(const Tone& t, int n) {
  return t.fromX + (t.toX - t.fromX) * n / (kSweep - 1);
}

// The pitch the sweep should give y: three octaves over the pitch's range.
double ExpectedHz(const Tone& t, double y) {
  const double u = (y - t.pitchLowY) / (t.pitchHighY - t.pitchLowY);
  return kit::kToneLowHz * std::pow(2.0, kit::kToneOctaves * u);
}

// A curve on the standard frame (origin in the picture's middle, 20 pixels
// a unit), tabled from `from` in steps of `step`.
template <typename F>
PlottedCurve Tabled(F f, double from, double to, double step) {
  PlottedCurve c;
  c.name = "f";
  c.run = 1;
  c.map = kit::WorldToPixel{475, 310, 20, 20};
  for (int k = 0; from + k * step <= to + step / 2; ++k) {
    c.x.push_back(from + k * step);
    c.y.push_back(f(from + k * step));
  }
  return c;
}

TEST(Tone, PitchFollowsTheCurveClicksMarkItsPointsAndBelowTheAxisItIsBright) {
  // x^2 - 4 from -3 to 3: down to its minimum at 0, crossing the axis at
  // -2 and 2, listed as zeros there.
  const PlottedCurve c = Tabled([](double x) { return x * x - 4; }, -3, 3, 0.01);
  const std::vector<ListedPoint> points = {
      {0, -4, PointKind::kMinimum, 1}, {-2, 0, PointKind::kZero, 1}, {2, 0, PointKind::kZero, 1}};
  const Tone t = kit::RenderTone(c, points, 950, 620);
  EXPECT_NEAR(t.fromX, -3, 1e-9);
  EXPECT_NEAR(t.toX, 3, 1e-9);
  EXPECT_EQ(t.lowY, -4);
  EXPECT_NEAR(t.highY, 5, 1e-9);
  const double seconds = static_cast<double>(t.samples.size()) / kRate;
  EXPECT_GE(seconds, 2);
  EXPECT_LE(seconds, 4);

  // Every window's pitch is the curve's, within a quarter of a semitone
  // (away from the clicks, whose bursts the windows would see too).
  double lowestHz = 1e9, lowestX = 1e9;
  for (int n = kWindow; n + kWindow < kSweep; n += kRate / 50) {
    const double x = XAt(t, n);
    if (std::fabs(x * x - 4) < 0.3 || std::fabs(x) < 0.15) continue;
    const double hz = PitchAt(t.samples, n);
    EXPECT_NEAR(hz / ExpectedHz(t, x * x - 4), 1, 0.015) << "x " << x;
    if (hz < lowestHz) {
      lowestHz = hz;
      lowestX = x;
    }
  }
  // Down, then up: the lowest pitch next to the minimum.
  EXPECT_NEAR(lowestX, 0, 0.2);

  // Three clicks: the minimum and the two zeros, each where the axis is
  // crossed once.
  const std::vector<int> clicks = ClickStarts(t.samples);
  ASSERT_EQ(clicks.size(), 3u);
  const double at[] = {-2, 0, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(clicks[static_cast<std::size_t>(i)], SampleOf(t, at[i]), kRate * 3 / 1000)
        << "the click at x " << at[i];
  }

  // Bright between the zeros, plain outside them.
  for (const double x : {-2.6, -1.5, -0.7, 0.6, 1.4, 2.7}) {
    const double y = x * x - 4;
    const double brightness = Brightness(t.samples, SampleOf(t, x), ExpectedHz(t, y));
    if (y < 0) {
      EXPECT_GT(brightness, 0.4) << "x " << x;
    } else {
      EXPECT_LT(brightness, 0.02) << "x " << x;
    }
  }
}

TEST(Tone, PartsOffThePictureAreSilentAndTheSweepKeepsToThePartOnIt) {
  // 20 sin(x) over -6 .. 6 leaves the picture around each extremum (rows
  // 0 to 619, truncated: y below 15.55 and above -15.5); its first and last
  // points are on it.
  const PlottedCurve c = Tabled([](double x) { return 20 * std::sin(x); }, -6, 6, 0.01);
  const Tone t = kit::RenderTone(c, {}, 950, 620);
  EXPECT_NEAR(t.fromX, -6, 1e-9);
  EXPECT_NEAR(t.toX, 6, 1e-9);
  EXPECT_GT(t.highY, 15.5);
  EXPECT_LT(t.highY, 15.55);
  EXPECT_GT(t.lowY, -15.5);
  EXPECT_LT(t.lowY, -15.4);
  for (const double x : {-kPi / 2, kPi / 2, -3 * kPi / 2, 3 * kPi / 2}) {
    EXPECT_EQ(PitchAt(t.samples, SampleOf(t, x)), 0) << "x " << x;
  }
  for (const double x : {-0.5, 0.5, -3.5, 3.5}) {
    EXPECT_GT(PitchAt(t.samples, SampleOf(t, x)), 0) << "x " << x;
  }

  // x^2 from -15 to 15 shows only where x^2 <= 15.5: the sweep keeps to
  // -3.9 .. 3.9 of the table.
  const Tone parabola =
      kit::RenderTone(Tabled([](double x) { return x * x; }, -15, 15, 0.1), {}, 950, 620);
  EXPECT_NEAR(parabola.fromX, -3.9, 1e-9);
  EXPECT_NEAR(parabola.toX, 3.9, 1e-9);
}

TEST(Tone, ACurveOffThePictureOrWithoutPointsHasNoTone) {
  struct Case {
    const char* name;
    PlottedCurve curve;
  } cases[] = {
      {"above the picture", Tabled([](double) { return 100.0; }, -5, 5, 0.1)},
      {"not a number", Tabled([](double) { return std::nan(""); }, -5, 5, 0.1)},
      {"no points", PlottedCurve{}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(kit::RenderTone(c.curve, {}, 950, 620).samples.empty()) << c.name;
  }
  // One point on the picture: its pitch for the whole sweep.
  PlottedCurve one = Tabled([](double x) { return x < 0.5 && x > -0.5 ? 1.0 : 100.0; }, -5, 5, 1);
  const Tone t = kit::RenderTone(one, {}, 950, 620);
  EXPECT_EQ(t.fromX, 0);
  EXPECT_EQ(t.toX, 0);
  EXPECT_GT(PitchAt(t.samples, kSweep / 2), 0);
}

TEST(Tone, WavFileHoldsTheSamplesAsPcm) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
  const std::string wav = kit::EncodeWav(samples);
  ASSERT_EQ(wav.size(), 44u + 10u);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>(wav[at + b]);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(wav[at]) |
                                 static_cast<unsigned char>(wav[at + 1]) << 8);
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);      // the format chunk's size
  EXPECT_EQ(u16(20), 1u);       // PCM
  EXPECT_EQ(u16(22), 1u);       // mono
  EXPECT_EQ(u32(24), 44100u);   // samples a second
  EXPECT_EQ(u32(28), 88200u);   // bytes a second
  EXPECT_EQ(u16(32), 2u);       // bytes a frame
  EXPECT_EQ(u16(34), 16u);      // bits a sample
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 10u);
  const unsigned expected[] = {0x0000, 0x0001, 0xFFFF, 0x7FFF, 0x8000};
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(u16(44 + 2 * i), expected[i]) << i;
  EXPECT_EQ(kit::EncodeWav({}).size(), 44u);
}

// ---- Through the programs ----

TEST_F(SystemTest, ProgramZeroSoundsItsVertexAndZerosAndIsSaid) {
  // x^2 - 2x - 3 on the standard scale: on the picture from x = -3.4 to
  // 5.4; the vertex (1, -4), the zeros -1 and 3.
  Run("@start 0\n1\n-2\n-3\n1\n@click 1 1\n");
  const Tone t = kit::ScreenTone();
  ASSERT_FALSE(t.samples.empty());
  EXPECT_NEAR(t.fromX, -3.4, 1e-9);
  EXPECT_NEAR(t.toX, 5.4, 1e-9);
  const std::vector<int> clicks = ClickStarts(t.samples);
  ASSERT_EQ(clicks.size(), 3u);
  const double at[] = {-1, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(clicks[static_cast<std::size_t>(i)], SampleOf(t, at[i]), kRate * 3 / 1000);
  }
  // The lowest pitch where the vertex is.
  double lowestHz = 1e9, lowestX = 0;
  for (int n = kWindow; n + kWindow < kSweep; n += kRate / 100) {
    const double hz = PitchAt(t.samples, n);
    if (hz > 0 && hz < lowestHz) {
      lowestHz = hz;
      lowestX = XAt(t, n);
    }
  }
  EXPECT_NEAR(lowestX, 1, 0.25);
  EXPECT_EQ(kit::ToneSaid(t, kSystem),
            "Ton der Kurve f, x von minus 3,4 bis 5,4, y von minus 4 bis 15,36");
  // Where a front end cannot play it, that comes first.
  EXPECT_EQ(kit::ToneSaid(t, kSystem, false),
            "Kein Lautsprecher gefunden. Ton der Kurve f, x von minus 3,4 bis 5,4, y von minus 4 "
            "bis 15,36");
}

TEST_F(SystemTest, SineShiftedUpSoundsHighAndPlainShiftedDownLowAndBright) {
  // 2: a = 1, b = 0, c = 1, then d = 3 or d = -3, the standard scale.
  struct Heard {
    std::vector<double> hz;  // each window's pitch, of the windows heard
    int bright = 0;          // how many of them sound bright
    double Median() {
      std::sort(hz.begin(), hz.end());
      return hz[hz.size() / 2];
    }
  };
  auto hear = [&](const char* d) {
    Run(std::string("@start 2\n1\n0\n1\n") + d + "\n1\n");
    const Tone t = kit::ScreenTone();
    EXPECT_EQ(t.curve, "f");
    EXPECT_NEAR(t.fromX, -15, 1e-9);
    Heard h;
    for (int n = kWindow; n + kWindow < kSweep; n += kRate / 20) {
      const double hz = PitchAt(t.samples, n);
      if (hz == 0) continue;
      h.hz.push_back(hz);
      h.bright += Brightness(t.samples, n, hz) > 0.4;
    }
    kit::ResetCore();
    return h;
  };
  Heard up = hear("3");
  Heard down = hear("-3");
  ASSERT_GT(up.hz.size(), 50u);
  ASSERT_GT(down.hz.size(), 50u);
  // Never below the axis, always below it.
  EXPECT_EQ(up.bright, 0);
  EXPECT_EQ(down.bright, static_cast<int>(down.hz.size()));
  // The sine shifted up sounds in the upper half of the pitches, the one
  // shifted down in the lower (they meet where each is nearest the axis),
  // and each rises and falls over more than an octave.
  const auto [upLow, upHigh] = std::minmax_element(up.hz.begin(), up.hz.end());
  const auto [downLow, downHigh] = std::minmax_element(down.hz.begin(), down.hz.end());
  EXPECT_GT(*upLow, 0.97 * *downHigh);
  EXPECT_GT(*upHigh, 2 * *upLow);
  EXPECT_GT(*downHigh, 2 * *downLow);
  EXPECT_GT(up.Median(), 2 * down.Median());
}

TEST_F(SystemTest, TheSentenceReadsLargeRangesWithoutAnExponent) {
  // 1000 x, tabled every 250, where the picture's rows hold y above -15.5
  // and below 15.55 million: x from -15250 to 15500 is heard.
  PlottedCurve c = Tabled([](double x) { return 1000 * x; }, -30000, 30000, 250);
  c.map = kit::WorldToPixel{475, 310, 0.02, 0.00002};
  const Tone t = kit::RenderTone(c, {}, 950, 620);
  EXPECT_EQ(kit::ToneSaid(t, kSystem),
            "Ton der Kurve f, x von minus 15250 bis 15500, y von minus 15250000 bis 15500000");
}

TEST_F(SystemTest, TheToneIsOfTheLatestRunsFunction) {
  // Nothing on the screen: nothing to hear, and that is said.
  Run("@click 1 1\n");
  EXPECT_TRUE(kit::ScreenTone().samples.empty());
  EXPECT_EQ(kit::ToneSaid(kit::ScreenTone(), kSystem), "Keine Kurve zum Anhören");
  kit::ResetCore();
  // Program 0, then program 1 (x^3 - 3x with f' and f'') on the same area:
  // program 1's f, over its own points.
  Run("@start 0\n1\n0\n0\n1\n@click 1 1\n@start 1\n3\n0\n-3\n0\n1\n1\n");
  const Tone t = kit::ScreenTone();
  EXPECT_EQ(t.curve, "f");
  EXPECT_EQ(kit::HeardCurve(kit::ScreenContent())->run, kit::ScreenContent().LastRun());
  EXPECT_EQ(kit::HeardCurve(kit::ScreenContent())->y[0], -15 * 15 * 15 + 45);
  // Zeros at -sqrt(3), 0, sqrt(3), a maximum, a minimum, an inflection at 0
  // (with the zero there): five clicks.
  EXPECT_EQ(ClickStarts(t.samples).size(), 5u);
}

}  // namespace
