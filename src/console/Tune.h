// The tune notation of the console's PlayTune, turned into an exact schedule of
// tones and silences in timer ticks of 2048/1,193,180 s.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vexo {

struct ToneStep {
  int frequency = 0;  // Hz; 0 is a silence
  int ticks = 0;
  friend bool operator==(const ToneStep&, const ToneStep&) = default;
};

using TuneSchedule = std::vector<ToneStep>;

inline constexpr double kTickSeconds = 2048.0 / 1193180.0;

// Note length and octave persist from one tune to the next.
struct TuneSettings {
  int length = 4;
  int octave = 4;
  int tempo = 120;
};

struct TuneResult {
  TuneSchedule schedule;
  // Position in the text of the first value out of range or not understood.
  std::optional<std::size_t> errorPosition;
};

TuneResult ParseTune(std::string_view text, TuneSettings& settings);

double TuneSeconds(const TuneSchedule& schedule);

}  // namespace vexo
