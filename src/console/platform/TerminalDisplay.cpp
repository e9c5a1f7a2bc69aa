#include "console/platform/TerminalDisplay.h"

#include <algorithm>

#include "console/platform/BiosData.h"
#include "console/platform/Signals.h"

namespace vexo {
namespace {

// About sixty frames a second: each frame of a window's explosion can be seen.
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 60);
// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not taken the frame before.
constexpr std::size_t kFrameBacklog = 64;

}  // namespace

void TerminalDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  if (!animate_) return;
  // A slow line still carrying the frame before gets no new one: the window
  // itself, drawn after its frames, is never late behind stale ones.
  if (session_->OutputBacklog() <= kFrameBacklog) session_->Draw(grid, cursor);
  // Frames that follow one another keep a steady pace; after a pause the first
  // frame is shown for a whole period.
  nextFrame_ = std::max(std::chrono::steady_clock::now(), nextFrame_) + kFramePeriod;
  session_->Sleep(nextFrame_ - std::chrono::steady_clock::now());
}

void TerminalDisplay::Sound(const TuneSchedule& schedule) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(TuneSeconds(schedule)));
  const TuneOutput output = tuneOutput_;
  if (output == TuneOutput::Bell || (output == TuneOutput::Tones && !PlayTones(schedule, end)))
    session_->Bell();
  session_->Sleep(end - Clock::now());
}

// The device is waited for within the tune's own time; one that cannot play
// gets no second chance at the next tune.
bool TerminalDisplay::PlayTones(const TuneSchedule& schedule, std::chrono::steady_clock::time_point end) {
  const Signals& signals = Signals::Watch();
  sound_.Start();
  while (sound_.TakeNews() == SoundProcess::State::Opening && std::chrono::steady_clock::now() < end &&
         signals.EndingSignal() == 0 && !session_->HungUp())
    session_->Sleep(end - std::chrono::steady_clock::now(), sound_.fd());
  const bool played = sound_.Play(schedule);
  if (sound_.TakeNews() == SoundProcess::State::GivenUp) tuneOutput_ = TuneOutput::Bell;
  return played;
}

std::uint8_t TerminalDisplay::ReadBiosByte(std::uint16_t position) {
  return BiosDataByte(position, session_->capabilities().colors != ColorMode::Monochrome);
}

}  // namespace vexo
