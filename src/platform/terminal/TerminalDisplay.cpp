/*
 * Sends a window's explosion frame by frame and sounds tunes, both through the session. The pacer
 * judges each frame from the link's facts: drawn, left out, or no more of this window. A drawn
 * frame is followed by a question to the terminal, and an answer that misses the frame's period
 * stops the rest until Present resets the pacer. A tune goes to the sound device, becomes one
 * bell, or only takes its time.
 */
#include "platform/terminal/TerminalDisplay.h"

#include <algorithm>
#include <utility>

#include "platform/drawing/BiosDataByte.h"

namespace vexo {

void TerminalDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  if (!choices_.animate || !pacer_.ShouldDraw()) return;
  // A report still on its way from before gets a period to come: a terminal
  // close by has answered the start's questions by then.
  if (pacer_.Starting()) AwaitReports(clock_.Now() + kFramePeriod);
  // Read after the wait above, so a report that came during it no longer counts as awaited.
  const LinkFacts link = session_.Link(clock_.Now());
  const FramePace pace = pacer_.Pace(link);
  TracePace(pace, link);
  if (pace == FramePace::WindowOnly) return;
  if (pace == FramePace::LeaveOut) {
    // A frame left out still uses up its period: if the last one was due 5 ms from now, this wait
    // ends about 21.7 ms from now, and the explosion keeps its length.
    session_.SleepUntil(pacer_.Drawn(clock_.Now()), 0, -1);
    return;
  }
  session_.Draw(grid, cursor);
  // Asked after the drawing, so the answer can only follow the frame's own bytes.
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
}

void TerminalDisplay::AwaitReports(Clock::TimePoint deadline) {
  for (;;) {
    const std::uint64_t awaited = session_.Link(clock_.Now()).awaited;
    // Looked at afresh on each pass, as a sleep may end before the report has come.
    if (awaited == 0 || clock_.Now() >= deadline || signals_.EndingSignal() != 0 || session_.HungUp()) return;
    session_.SleepUntil(deadline, awaited, -1);
  }
}

void TerminalDisplay::TracePace(FramePace pace, const LinkFacts& link) {
  if (!trace_.IsOn()) return;
  // Each way of pacing once, as it starts; every frame left out.
  if (pace == FramePace::LeaveOut) {
    trace_.Note("pace", [&link] {
      return link.carrying == static_cast<std::size_t>(-1)
                 ? std::string("the line takes no more: a frame left out")
                 : std::to_string(link.carrying) + " bytes still on the line: a frame left out";
    });
    return;
  }
  // A report awaited is named first, even where the terminal has answered none yet.
  const PaceReason reason = pace == FramePace::Draw ? PaceReason::Reports
                            : link.awaited != 0     ? PaceReason::Awaited
                                                    : PaceReason::Unanswered;
  if (std::exchange(tracedPace_, reason) == reason) return;
  trace_.Note("pace", [reason] {
    switch (reason) {
      case PaceReason::Reports:
        return std::string("each frame waits for the terminal's report that it is shown");
      case PaceReason::Awaited:
        return std::string("a report still on its way: the window without its frames");
      case PaceReason::Unanswered:
      case PaceReason::None: break;
    }
    return std::string("the terminal has not answered a report: the window without its frames");
  });
}

void TerminalDisplay::Sound(const TuneSchedule& schedule) {
  // Fixed before the device is opened, so the time spent opening it comes out of the tune's.
  const Clock::TimePoint end = clock_.Now() + std::chrono::duration_cast<Clock::Duration>(
                                                  std::chrono::duration<double>(TuneSeconds(schedule)));
  const TuneOutput output = choices_.tune;
  // The bell also stands in for tones that could not be played.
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
  // Asked again after Play, which may itself have met the failure.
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
