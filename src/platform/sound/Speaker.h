// The machine's sound device (ALSA's default), for the tune's tones, as the sound
// process drives it: opened once, handed each tune without blocking, and given up
// at its first failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/SoundLibrary.h"

namespace vexo {

class Speaker {
 public:
  Speaker(const SoundLibrary& library, int sampleRate) : library_(library), sampleRate_(sampleRate) {}
  // Silences what is still queued and closes the device.
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  bool Open();
  // Starts mono samples playing, as many as the device has room for now; false
  // once the device has failed.
  bool Play(std::vector<std::int16_t> samples);
  // Hands the device what it now has room for of the rest; false once it fails.
  bool Feed();
  bool HasRest() const { return handed_ < samples_.size(); }

 private:
  bool FillWithSilence();

  const SoundLibrary& library_;
  int sampleRate_;
  PcmDevice* device_ = nullptr;
  std::vector<std::int16_t> samples_;
  std::size_t handed_ = 0;
};

// The sound process's work on the machine's speaker: the device opened, then the
// tunes handed over played on it, until the program closes the connection or the
// device fails.
[[noreturn]] void PlayTunesOnSpeaker(int connection);

}  // namespace vexo
