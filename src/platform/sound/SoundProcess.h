// A process of the program's own that opens the sound device and plays the tunes
// on it, so that nothing the sound library does (a configuration that never ends,
// a device that never answers) can hold the program or outlive it: started at the
// first tune, handed each tune, and ended when it has not opened the device in
// time, when it fails, and when the program ends. Its patience is measured by
// the clock it is given.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

#include "console/Tune.h"
#include "platform/process/Clock.h"
#include "platform/process/Trace.h"

namespace vexo {

// A device opens in milliseconds; one that has not after this is not going to.
inline constexpr auto kSoundOpenPatience = std::chrono::milliseconds(500);

class SoundProcess {
 public:
  enum class State { NotStarted, Opening, Ready, GivenUp };
  // What the process does, on its end of the connection: AnnounceReady once the
  // device is open, then the tunes from ReceiveTune until there are no more. It
  // does not return.
  using Work = void (*)(int connection);

  SoundProcess(Work work, Clock& clock, Trace& trace, Clock::Duration openPatience = kSoundOpenPatience)
      : work_(work), clock_(clock), trace_(trace), openPatience_(openPatience) {}
  // A ready process is given a moment to silence and close its device.
  ~SoundProcess();
  SoundProcess(const SoundProcess&) = delete;
  SoundProcess& operator=(const SoundProcess&) = delete;

  // Starts the process, the first time only.
  void Start();
  // What the process has told so far, taken without waiting.
  State TakeNews();
  // Readable when the process has news; -1 once it is given up.
  int fd() const { return connection_; }
  // Hands a tune to the open device; false when there is none, or the tune is
  // too long to hand over.
  bool Play(const TuneSchedule& schedule);

 private:
  // why: for the trace; none at the program's end.
  void GiveUp(const char* why);
  bool AwaitEnd(Clock::Duration patience);

  Work work_;
  Clock& clock_;
  Trace& trace_;
  Clock::Duration openPatience_;
  State state_ = State::NotStarted;
  Clock::TimePoint started_{};
  pid_t pid_ = -1;
  int connection_ = -1;
};

// In the sound process: the device is open; from now on it may take its time.
void AnnounceReady(int connection);
// In the sound process: waits for the next tune; nothing once the program has
// closed the connection.
std::optional<TuneSchedule> ReceiveTune(int connection);

}  // namespace vexo
