#include "console/Tune.h"

#include <array>
#include <cctype>

namespace vexo {
namespace {

// Octave 6, from C to B.
constexpr std::array<int, 12> kOctaveSix = {4186, 4435, 4699, 4978, 5274, 5588,
                                            5920, 6272, 6645, 7040, 7459, 7902};
// Semitone of C D E F G A B.
constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7};  // indexed from 'A'

int NoteFrequency(int octave, int semitone) {
  while (semitone < 0) {
    semitone += 12;
    --octave;
  }
  while (semitone >= 12) {
    semitone -= 12;
    ++octave;
  }
  const int base = kOctaveSix[static_cast<std::size_t>(semitone)];
  if (octave >= 6) return base << (octave - 6);
  const int shift = 6 - octave;
  // A remainder of one half rounds up.
  return (base + (1 << (shift - 1))) >> shift;
}

int PartTicks(int units) { return units + units / 2; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }
  bool AtEnd() {
    SkipBlanks();
    return position_ >= text_.size();
  }
  char Next() { return text_[position_++]; }
  bool Peek(char wanted) {
    SkipBlanks();
    return position_ < text_.size() && text_[position_] == wanted;
  }
  std::optional<int> Number() {
    SkipBlanks();
    if (position_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[position_])))
      return std::nullopt;
    int value = 0;
    while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
      value = value * 10 + (text_[position_++] - '0');
      if (value > 32767) value = 32767;
    }
    return value;
  }
  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

void AddNote(TuneSchedule& schedule, int frequency, int length, int tempo) {
  const int time = 96000 / (tempo * length);
  int sounding = time * 7 / 8;
  if (sounding < 1) sounding = 1;
  schedule.push_back({frequency, PartTicks(sounding)});
  const int silent = time / 8;
  if (silent != 0) schedule.push_back({0, PartTicks(silent)});
}

}  // namespace

TuneResult ParseTune(std::string_view text, TuneSettings& settings) {
  TuneResult result;
  Reader reader(text);
  while (!reader.AtEnd()) {
    const std::size_t start = reader.position();
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(reader.Next())));
    if (command == 'L' || command == 'O') {
      const auto value = reader.Number();
      const int low = command == 'L' ? 1 : 0;
      const int high = command == 'L' ? 64 : 6;
      if (!value || *value < low || *value > high) {
        result.errorPosition = start;
        return result;
      }
      (command == 'L' ? settings.length : settings.octave) = *value;
      continue;
    }
    if (command < 'A' || command > 'G') {
      result.errorPosition = start;
      return result;
    }
    int semitone = kSemitone[static_cast<std::size_t>(command - 'A')];
    if (reader.Peek('#') || reader.Peek('+')) {
      reader.Next();
      ++semitone;
    } else if (reader.Peek('-')) {
      reader.Next();
      --semitone;
    }
    int length = settings.length;
    if (const auto value = reader.Number()) {
      if (*value < 1 || *value > 64) {
        result.errorPosition = start;
        return result;
      }
      length = *value;
    }
    AddNote(result.schedule, NoteFrequency(settings.octave, semitone), length, settings.tempo);
  }
  return result;
}

double TuneSeconds(const TuneSchedule& schedule) {
  int ticks = 0;
  for (const ToneStep& step : schedule) ticks += step.ticks;
  return ticks * kTickSeconds;
}

}  // namespace vexo
