#include "platform/terminal/TerminalDisplay.h"

#include <algorithm>

#include "platform/drawing/BiosData.h"
#include "platform/process/Signals.h"

namespace vexo {
namespace {

// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not taken the frame before.
constexpr std::size_t kFrameBacklog = 64;

}  // namespace

void TerminalDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  if (!animate_) return;
  if (session_->PacesByReports(std::chrono::steady_clock::now())) {
    if (!pacer_.ShouldDraw()) return;
    session_->Draw(grid, cursor);
    const std::uint64_t report = session_->AskShown();
    const auto due = pacer_.Drawn(std::chrono::steady_clock::now());
    session_->SleepUntil(due, report);
    pacer_.Waited(session_->HasShown(report));
    // Shown in time: the frame keeps its period on the screen.
    if (!pacer_.IsBehind()) session_->SleepUntil(due);
    return;
  }
  // A slow line still carrying the frame before gets no new one: the window
  // itself, drawn after its frames, is never late behind stale ones.
  if (session_->OutputBacklog() <= kFrameBacklog) session_->Draw(grid, cursor);
  session_->SleepUntil(pacer_.Drawn(std::chrono::steady_clock::now()));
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
