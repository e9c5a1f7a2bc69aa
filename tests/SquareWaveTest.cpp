#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/sound/SquareWave.h"

namespace vexo {
namespace {

struct SampleRun {
  bool sounding = false;
  std::size_t start = 0;
  std::size_t length = 0;
};

// The samples as alternating runs of sound and of zeros.
std::vector<SampleRun> Runs(const std::vector<std::int16_t>& samples) {
  std::vector<SampleRun> runs;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    const bool sounding = samples[index] != 0;
    if (runs.empty() || runs.back().sounding != sounding) runs.push_back({sounding, index, 0});
    ++runs.back().length;
  }
  return runs;
}

// The pitch from the sign changes between the first and the last.
double Pitch(const std::vector<std::int16_t>& samples, const SampleRun& run, int sampleRate) {
  std::size_t first = 0, last = 0, changes = 0;
  for (std::size_t index = run.start + 1; index < run.start + run.length; ++index) {
    if ((samples[index] > 0) == (samples[index - 1] > 0)) continue;
    if (changes++ == 0) first = index;
    last = index;
  }
  if (changes < 2) return 0;
  return (static_cast<double>(changes) - 1) / 2 / (static_cast<double>(last - first) / sampleRate);
}

const TuneSchedule kWarningTune = {{1760, 25}, {0, 3}, {1976, 25}, {0, 3},
                                   {1760, 25}, {0, 3}, {1976, 25}, {0, 3}};

TEST(SquareWave, WarningTuneIsFourTonesAtTheirPitchesAndLengths) {
  for (const int rate : {48000, 44100}) {
    const auto samples = SquareWave(kWarningTune, rate);
    EXPECT_NEAR(static_cast<double>(samples.size()) / rate, 0.1922, 0.0001) << rate;
    const auto runs = Runs(samples);
    // The last silence is trailing zeros.
    ASSERT_EQ(runs.size(), 8u) << rate;
    for (std::size_t step = 0; step < runs.size(); ++step) {
      const ToneStep& expected = kWarningTune[step];
      EXPECT_EQ(runs[step].sounding, expected.frequency != 0) << rate << " step " << step;
      EXPECT_NEAR(static_cast<double>(runs[step].length) / rate, expected.ticks * kTickSeconds, 1.0 / rate)
          << rate << " step " << step;
      if (expected.frequency != 0) {
        EXPECT_NEAR(Pitch(samples, runs[step], rate), expected.frequency, expected.frequency * 0.005)
            << rate << " step " << step;
      }
    }
  }
}

TEST(SquareWave, PitchesAcrossTheOctavesHoldTheirFrequency) {
  for (const int frequency : {65, 440, 1000, 4186, 7902}) {
    const auto samples = SquareWave({{frequency, 600}}, kSpeakerSampleRate);
    const auto runs = Runs(samples);
    ASSERT_EQ(runs.size(), 1u) << frequency;
    EXPECT_NEAR(Pitch(samples, runs[0], kSpeakerSampleRate), frequency, frequency * 0.005) << frequency;
  }
}

TEST(SquareWave, ToneEdgesFadeInAndOutSoTheyDoNotClick) {
  const auto samples = SquareWave({{0, 5}, {440, 50}, {0, 5}}, kSpeakerSampleRate);
  const auto runs = Runs(samples);
  ASSERT_EQ(runs.size(), 3u);
  const SampleRun tone = runs[1];
  const auto fade = static_cast<std::size_t>(kSpeakerFadeSeconds * kSpeakerSampleRate);
  const auto level = [&](std::size_t offset) { return std::abs(samples[tone.start + offset]); };
  EXPECT_LT(level(0), kSpeakerAmplitude / 20);
  EXPECT_LT(level(tone.length - 1), kSpeakerAmplitude / 20);
  for (std::size_t offset = 1; offset < fade; ++offset) {
    EXPECT_GE(level(offset), level(offset - 1)) << "rising at " << offset;
    EXPECT_GE(level(tone.length - 1 - offset), level(tone.length - offset)) << "falling at " << offset;
  }
  for (std::size_t offset = fade; offset + fade < tone.length; ++offset)
    ASSERT_EQ(level(offset), kSpeakerAmplitude) << "full at " << offset;
}

TEST(SquareWave, ManyShortStepsKeepTheirExactStartTimes) {
  TuneSchedule schedule;
  for (int step = 0; step < 400; ++step) schedule.push_back({step % 2 == 0 ? 440 : 0, 1});
  const int rate = 44100;
  const auto runs = Runs(SquareWave(schedule, rate));
  ASSERT_EQ(runs.size(), 400u);
  for (std::size_t step = 0; step < runs.size(); ++step)
    EXPECT_NEAR(static_cast<double>(runs[step].start), static_cast<double>(step) * kTickSeconds * rate, 0.5)
        << "step " << step;
}

TEST(SquareWave, SilencesAndPitchesPastTheDeviceAreZeros) {
  EXPECT_TRUE(SquareWave({}, kSpeakerSampleRate).empty());
  for (const TuneSchedule& schedule :
       {TuneSchedule{{0, 28}}, TuneSchedule{{24000, 28}}, TuneSchedule{{30000, 28}}}) {
    const auto samples = SquareWave(schedule, kSpeakerSampleRate);
    EXPECT_NEAR(static_cast<double>(samples.size()), 28 * kTickSeconds * kSpeakerSampleRate, 0.5);
    EXPECT_EQ(Runs(samples).size(), 1u) << schedule[0].frequency;
    EXPECT_FALSE(Runs(samples).front().sounding) << schedule[0].frequency;
  }
}

}  // namespace
}  // namespace vexo
