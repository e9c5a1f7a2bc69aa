// The machine's sound device (ALSA's default), for the tune's tones: opened on
// the first tune and kept. It never blocks and never speaks of its troubles; a
// device that cannot be opened or fails is given up for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vexo {

class Speaker {
 public:
  explicit Speaker(int sampleRate);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Starts mono samples playing, as many as the device has room for now; false
  // when there is no device to play them.
  bool Play(std::vector<std::int16_t> samples);
  // Hands the device what it now has room for of the rest; false once it fails.
  bool Feed();
  bool HasRest() const { return handed_ < samples_.size(); }
  // Silences what is still queued, at once.
  void Stop();

 private:
  struct Device;
  bool Open();
  void GiveUp();

  int sampleRate_;
  std::unique_ptr<Device> device_;
  bool givenUp_ = false;
  std::vector<std::int16_t> samples_;
  std::size_t handed_ = 0;
};

}  // namespace vexo
