#include "console/platform/Speaker.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vexo {
namespace {

// Room for the tune and more: it is handed over whole, at once.
constexpr unsigned kBufferMicroseconds = 500'000;

// ALSA writes its complaints to standard error, which is the screen.
void SayNothing(const char*, int, const char*, int, const char*, ...) {}

// Plugins that reach a sound server may print on their own while they connect.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

// Past the end of what it was given the device plays silence, not what its
// buffer held before.
bool FillWithSilence(snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* params = nullptr;
  if (snd_pcm_sw_params_malloc(&params) != 0) return false;
  snd_pcm_uframes_t boundary = 0;
  const bool done =
      snd_pcm_sw_params_current(pcm, params) == 0 && snd_pcm_sw_params_get_boundary(params, &boundary) == 0 &&
      snd_pcm_sw_params_set_silence_threshold(pcm, params, 0) == 0 &&
      snd_pcm_sw_params_set_silence_size(pcm, params, boundary) == 0 && snd_pcm_sw_params(pcm, params) == 0;
  snd_pcm_sw_params_free(params);
  return done;
}

}  // namespace

struct Speaker::Device {
  snd_pcm_t* pcm = nullptr;
  ~Device() {
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
  }
};

Speaker::Speaker(int sampleRate) : sampleRate_(sampleRate) {}

Speaker::~Speaker() = default;

bool Speaker::Open() {
  snd_lib_error_set_handler(SayNothing);
  QuietErrors quiet;
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) != 0) return false;
  auto device = std::make_unique<Device>();
  device->pcm = pcm;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         static_cast<unsigned>(sampleRate_), 1, kBufferMicroseconds) != 0)
    return false;
  // Not every device can; it only costs a click now and then.
  FillWithSilence(pcm);
  device_ = std::move(device);
  return true;
}

void Speaker::GiveUp() {
  device_.reset();
  givenUp_ = true;
  samples_.clear();
  handed_ = 0;
}

bool Speaker::Play(std::vector<std::int16_t> samples) {
  if (givenUp_) return false;
  if (!device_ && !Open()) {
    givenUp_ = true;
    return false;
  }
  snd_pcm_t* pcm = device_->pcm;
  snd_pcm_state_t state = snd_pcm_state(pcm);
  // A tune that follows one still playing joins it; after a pause the stream
  // starts afresh, as some sound servers wait for a full buffer after running dry.
  snd_pcm_sframes_t queued = 0;
  if (state == SND_PCM_STATE_RUNNING && (snd_pcm_delay(pcm, &queued) != 0 || queued <= 0)) {
    snd_pcm_drop(pcm);
    state = SND_PCM_STATE_SETUP;
  }
  if ((state == SND_PCM_STATE_XRUN || state == SND_PCM_STATE_SETUP || state == SND_PCM_STATE_SUSPENDED) &&
      snd_pcm_prepare(pcm) != 0) {
    GiveUp();
    return false;
  }
  samples_ = std::move(samples);
  handed_ = 0;
  return Feed();
}

bool Speaker::Feed() {
  if (!device_) return false;
  snd_pcm_t* pcm = device_->pcm;
  bool recovered = false;
  while (HasRest()) {
    const snd_pcm_sframes_t written =
        snd_pcm_writei(pcm, samples_.data() + handed_, samples_.size() - handed_);
    if (written > 0) {
      handed_ += static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0 || written == -EAGAIN) break;
    // An underrun or a suspend is worth one new start; anything else ends it.
    if (recovered || snd_pcm_recover(pcm, static_cast<int>(written), 1) != 0) {
      GiveUp();
      return false;
    }
    recovered = true;
  }
  // A device waits for a full buffer before it starts on its own.
  if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && handed_ > 0 && snd_pcm_start(pcm) != 0) {
    GiveUp();
    return false;
  }
  return true;
}

void Speaker::Stop() {
  samples_.clear();
  handed_ = 0;
  if (device_) snd_pcm_drop(device_->pcm);
}

}  // namespace vexo
