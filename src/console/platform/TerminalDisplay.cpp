#include "console/platform/TerminalDisplay.h"

#include <algorithm>

#include "console/platform/BiosData.h"
#include "console/platform/Signals.h"

namespace vexo {
namespace {

// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not taken the frame before.
constexpr std::size_t kFrameBacklog = 64;

// Well inside the device's buffer, so a long tune plays on without a gap.
constexpr auto kSpeakerFeedPeriod = std::chrono::milliseconds(50);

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
  if (tuneOutput_ == TuneOutput::Bell) session_->Bell();
  // A device that cannot play this tune gets no second chance at the next.
  if (tuneOutput_ == TuneOutput::Tones && !speaker_.Play(SquareWave(schedule, kSpeakerSampleRate))) {
    tuneOutput_ = TuneOutput::Bell;
    session_->Bell();
  }
  const Signals& signals = Signals::Watch();
  // A tune longer than the device's buffer is handed over as room frees up.
  while (speaker_.HasRest() && signals.EndingSignal() == 0 && Clock::now() < end) {
    session_->Sleep(std::min<Clock::duration>(end - Clock::now(), kSpeakerFeedPeriod));
    if (!speaker_.Feed()) tuneOutput_ = TuneOutput::Bell;
  }
  session_->Sleep(end - Clock::now());
  if (signals.EndingSignal() != 0) speaker_.Stop();
}

std::uint8_t TerminalDisplay::ReadBiosByte(std::uint16_t position) {
  return BiosDataByte(position, session_->capabilities().colors != ColorMode::Monochrome);
}

}  // namespace vexo
