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
  if (!choices_.animate) return;
  const bool byReports = session_.PacesByReports(clock_.Now());
  if (trace_.IsOn() && byReports != tracedPace_) {
    tracedPace_ = byReports;
    trace_.Note("pace", [byReports] {
      return std::string(byReports ? "each frame waits for the terminal's report that it is shown"
                                   : "the frames go by what the line still carries");
    });
  }
  if (byReports) {
    if (!pacer_.ShouldDraw()) return;
    session_.Draw(grid, cursor);
    const std::uint64_t report = session_.AskShown();
    const auto due = pacer_.Drawn(clock_.Now());
    session_.SleepUntil(due, report, -1);
    pacer_.Waited(session_.HasShown(report));
    if (pacer_.IsBehind())
      trace_.Note("pace", [report] {
        return "report " + std::to_string(report) + " came too late: no more frames of this window";
      });
    // Shown in time: the frame keeps its period on the screen.
    if (!pacer_.IsBehind()) session_.SleepUntil(due, 0, -1);
    return;
  }
  // A slow line still carrying the frame before gets no new one: the window
  // itself, drawn after its frames, is never late behind stale ones.
  if (const std::size_t backlog = session_.OutputBacklog(); backlog <= kFrameBacklog)
    session_.Draw(grid, cursor);
  else
    trace_.Note("pace", [backlog] {
      return backlog == static_cast<std::size_t>(-1)
                 ? std::string("the line takes no more: a frame left out")
                 : std::to_string(backlog) + " bytes still on the line: a frame left out";
    });
  session_.SleepUntil(pacer_.Drawn(clock_.Now()), 0, -1);
}

void TerminalDisplay::Sound(const TuneSchedule& schedule) {
  const Clock::TimePoint end = clock_.Now() + std::chrono::duration_cast<Clock::Duration>(
                                                  std::chrono::duration<double>(TuneSeconds(schedule)));
  const TuneOutput output = choices_.tune;
  if (output == TuneOutput::Bell || (output == TuneOutput::Tones && !PlayTones(schedule, end)))
    session_.Bell();
  session_.SleepUntil(end, 0, -1);
}

// The device is waited for within the tune's own time; one that cannot play
// gets no second chance at the next tune.
bool TerminalDisplay::PlayTones(const TuneSchedule& schedule, Clock::TimePoint end) {
  sound_.Start();
  while (sound_.TakeNews() == SoundProcess::State::Opening && clock_.Now() < end &&
         signals_.EndingSignal() == 0 && !session_.HungUp())
    session_.SleepUntil(end, 0, sound_.fd());
  const bool played = sound_.Play(schedule);
  if (sound_.TakeNews() == SoundProcess::State::GivenUp) {
    choices_.tune = TuneOutput::Bell;
    trace_.Note("sound", [] { return std::string("the bell for every tune from now on"); });
  }
  return played;
}

std::uint8_t TerminalDisplay::ReadBiosByte(std::uint16_t position) {
  return BiosDataByte(position, choices_.color);
}

}  // namespace vexo
