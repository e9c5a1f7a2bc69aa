#include "platform/sound/SquareWave.h"

#include <algorithm>
#include <cmath>

namespace vexo {
namespace {

// Rounded by rint, which the compiler does inline: the program needs no maths library.
std::size_t SampleAt(int ticks, int sampleRate) {
  return static_cast<std::size_t>(std::rint(ticks * kTickSeconds * sampleRate));
}

// Never quite zero inside a tone: a zero sample is a silence.
double Envelope(std::size_t index, std::size_t length, double fadeSamples) {
  const double position = static_cast<double>(index) + 0.5;
  const double rise = position / fadeSamples;
  const double fall = (static_cast<double>(length) - position) / fadeSamples;
  return std::min({1.0, rise, fall});
}

void AddTone(std::vector<std::int16_t>& samples, std::size_t start, int frequency, int sampleRate) {
  const std::size_t length = samples.size() - start;
  const double fadeSamples = std::min(kSpeakerFadeSeconds * sampleRate, static_cast<double>(length) / 2.0);
  const double cyclesPerSample = static_cast<double>(frequency) / sampleRate;
  for (std::size_t index = 0; index < length; ++index) {
    const double phase = static_cast<double>(index) * cyclesPerSample;
    const double level = phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
    samples[start + index] = static_cast<std::int16_t>(
        std::rint(kSpeakerAmplitude * level * Envelope(index, length, fadeSamples)));
  }
}

}  // namespace

std::vector<std::int16_t> SquareWave(const TuneSchedule& schedule, int sampleRate) {
  std::vector<std::int16_t> samples;
  int ticks = 0;
  for (const ToneStep& step : schedule) {
    const std::size_t start = SampleAt(ticks, sampleRate);
    ticks += step.ticks;
    samples.resize(SampleAt(ticks, sampleRate), 0);
    const bool audible = step.frequency > 0 && 2 * step.frequency < sampleRate;
    if (audible && samples.size() > start) AddTone(samples, start, step.frequency, sampleRate);
  }
  return samples;
}

}  // namespace vexo
