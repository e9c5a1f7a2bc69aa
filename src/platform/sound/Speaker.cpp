#include "platform/sound/Speaker.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sound/SoundProcess.h"
#include "platform/sound/SquareWave.h"

namespace vexo {
namespace {

// Room for the tune and more: it is handed over whole, at once.
constexpr unsigned kBufferMicroseconds = 500'000;
// Well inside the device's buffer, so a long tune plays on without a gap.
constexpr int kFeedMilliseconds = 50;

// Feeds the device until the next tune comes, and starts that; false once the
// program has no more tunes or the device has failed.
bool PlayNext(Speaker& speaker, int connection) {
  pollfd ready{connection, POLLIN, 0};
  if (poll(&ready, 1, speaker.HasRest() ? kFeedMilliseconds : -1) <= 0)
    return !speaker.HasRest() || speaker.Feed();
  const std::optional<TuneSchedule> tune = ReceiveTune(connection);
  return tune && speaker.Play(SquareWave(*tune, kSpeakerSampleRate));
}

}  // namespace

Speaker::~Speaker() {
  if (device_ == nullptr) return;
  library_.drop(device_);
  library_.close(device_);
}

bool Speaker::Open() {
  if (library_.open(&device_, "default", kPcmPlayback, kPcmNonBlocking) != 0) {
    device_ = nullptr;
    return false;
  }
  if (library_.setParams(device_, kPcmFormatS16, kPcmInterleaved, 1, static_cast<unsigned>(sampleRate_), 1,
                         kBufferMicroseconds) != 0)
    return false;
  // Not every device can; it only costs a click now and then.
  FillWithSilence();
  return true;
}

// Past the end of what it was given the device plays silence, not what its
// buffer held before.
bool Speaker::FillWithSilence() {
  PcmSoftwareParams* params = nullptr;
  if (library_.softwareParamsMalloc(&params) != 0) return false;
  PcmFrameCount boundary = 0;
  const bool done = library_.softwareParamsCurrent(device_, params) == 0 &&
                    library_.softwareParamsGetBoundary(params, &boundary) == 0 &&
                    library_.softwareParamsSetSilenceThreshold(device_, params, 0) == 0 &&
                    library_.softwareParamsSetSilenceSize(device_, params, boundary) == 0 &&
                    library_.softwareParams(device_, params) == 0;
  library_.softwareParamsFree(params);
  return done;
}

bool Speaker::Play(std::vector<std::int16_t> samples) {
  PcmState state = library_.state(device_);
  // A tune that follows one still playing joins it; after a pause the stream
  // starts afresh, as some sound servers wait for a full buffer after running dry.
  PcmFrames queued = 0;
  if (state == PcmState::Running && (library_.delay(device_, &queued) != 0 || queued <= 0)) {
    library_.drop(device_);
    state = PcmState::Setup;
  }
  if ((state == PcmState::Underrun || state == PcmState::Setup || state == PcmState::Suspended) &&
      library_.prepare(device_) != 0)
    return false;
  samples_ = std::move(samples);
  handed_ = 0;
  return Feed();
}

bool Speaker::Feed() {
  bool recovered = false;
  while (HasRest()) {
    const PcmFrames written =
        library_.writeInterleaved(device_, samples_.data() + handed_, samples_.size() - handed_);
    if (written > 0) {
      handed_ += static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0 || written == -EAGAIN) break;
    // An underrun or a suspend is worth one new start; anything else ends it.
    if (recovered || library_.recover(device_, static_cast<int>(written), 1) != 0) return false;
    recovered = true;
  }
  // A device waits for a full buffer before it starts on its own.
  return library_.state(device_) != PcmState::Prepared || handed_ == 0 || library_.start(device_) == 0;
}

void PlayTunesOnSpeaker(int connection) {
  if (const std::optional<SoundLibrary> library = LoadSoundLibrary()) {
    Speaker speaker(*library, kSpeakerSampleRate);
    if (speaker.Open()) {
      AnnounceReady(connection);
      while (PlayNext(speaker, connection)) {
      }
    }
  }
  _exit(0);
}

}  // namespace vexo
