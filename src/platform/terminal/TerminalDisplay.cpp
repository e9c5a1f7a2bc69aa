#include "platform/terminal/TerminalDisplay.h"

#include <algorithm>

#include "platform/drawing/BiosDataByte.h"

namespace vexo {
namespace {

// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not taken the frame before.
constexpr std::size_t kFrameBacklog = 64;

}  // namespace

void TerminalDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  if (!animate_) return;
  const Clock& clock = session_.clock();
  if (session_.PacesByReports(clock.Now())) {
    if (!pacer_.ShouldDraw()) return;
    session_.Draw(grid, cursor);
    const std::uint64_t report = session_.AskShown();
    const auto due = pacer_.Drawn(clock.Now());
    session_.SleepUntil(due, report);
    pacer_.Waited(session_.HasShown(report));
    // Shown in time: the frame keeps its period on the screen.
    if (!pacer_.IsBehind()) session_.SleepUntil(due);
    return;
  }
  // A slow line still carrying the frame before gets no new one: the window
  // itself, drawn after its frames, is never late behind stale ones.
  if (session_.OutputBacklog() <= kFrameBacklog) session_.Draw(grid, cursor);
  session_.SleepUntil(pacer_.Drawn(clock.Now()));
}

void TerminalDisplay::Sound(const TuneSchedule& schedule) {
  const Clock& clock = session_.clock();
  const Clock::TimePoint end = clock.Now() + std::chrono::duration_cast<Clock::Duration>(
                                                 std::chrono::duration<double>(TuneSeconds(schedule)));
  const TuneOutput output = tuneOutput_;
  if (output == TuneOutput::Bell || (output == TuneOutput::Tones && !PlayTones(schedule, end)))
    session_.Bell();
  session_.Sleep(end - clock.Now());
}

// The device is waited for within the tune's own time; one that cannot play
// gets no second chance at the next tune.
bool TerminalDisplay::PlayTones(const TuneSchedule& schedule, Clock::TimePoint end) {
  const SignalSource& signals = session_.signals();
  const Clock& clock = session_.clock();
  sound_.Start();
  while (sound_.TakeNews() == SoundProcess::State::Opening && clock.Now() < end &&
         signals.EndingSignal() == 0 && !session_.HungUp())
    session_.Sleep(end - clock.Now(), sound_.fd());
  const bool played = sound_.Play(schedule);
  if (sound_.TakeNews() == SoundProcess::State::GivenUp) tuneOutput_ = TuneOutput::Bell;
  return played;
}

std::uint8_t TerminalDisplay::ReadBiosByte(std::uint16_t position) {
  return BiosDataByte(position, session_.capabilities().colors != ColorMode::Monochrome);
}

}  // namespace vexo
