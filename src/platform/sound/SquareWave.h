// The tune as the PC speaker sounded it: square waves at the scheduled pitches,
// as mono 16-bit samples for a sound device.
#pragma once

#include <cstdint>
#include <vector>

#include "console/Tune.h"

namespace vexo {

inline constexpr int kSpeakerSampleRate = 48000;
// Loud enough to be heard, well below full scale: square waves are harsh.
inline constexpr std::int16_t kSpeakerAmplitude = 8000;
// Each tone rises from and falls to silence over this long, so its edges do not click.
inline constexpr double kSpeakerFadeSeconds = 0.001;

// Each step starts at the sample nearest its exact start time, so the lengths do
// not drift; silences and pitches a device cannot carry are zeros.
std::vector<std::int16_t> SquareWave(const TuneSchedule& schedule, int sampleRate);

}  // namespace vexo
