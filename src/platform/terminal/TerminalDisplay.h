// The display on a terminal: the screen drawn through the session, the bell,
// a window's explosion paced to what the terminal shows, and a tune as tones on
// the sound device, one bell, or only its time.
#pragma once

#include "console/Ports.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/process/Trace.h"
#include "platform/sound/SoundProcess.h"
#include "platform/sound/Speaker.h"
#include "platform/sound/TuneOutput.h"
#include "platform/terminal/FramePacer.h"
#include "platform/terminal/TerminalOutput.h"

namespace vexo {

// What the terminal display shows and how.
struct DisplayChoices {
  TuneOutput tune = TuneOutput::Bell;
  // False shows the windows at once, without their explosion.
  bool animate = true;
  // A colour display, for the BIOS byte.
  bool color = true;
};

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(TerminalOutput& session, DisplayChoices choices, SignalSource& signals, Clock& clock,
                  Trace& trace)
      : session_(session),
        choices_(choices),
        signals_(signals),
        clock_(clock),
        trace_(trace),
        sound_(PlayTunesOnSpeaker, clock, trace) {}
  void Present(const ScreenGrid& grid, const CursorState& cursor) override {
    pacer_.WindowShown();
    session_.Draw(grid, cursor);
  }
  void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) override;
  void Bell() override { session_.Bell(); }
  void Sound(const TuneSchedule& schedule) override;
  std::uint8_t ReadBiosByte(std::uint16_t position) override;
  bool IsRedirected() const override { return false; }
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override { session_.Finish(grid, cursor); }

 private:
  bool PlayTones(const TuneSchedule& schedule, Clock::TimePoint end);
  // Until the reports asked have come, or the deadline.
  void AwaitReports(Clock::TimePoint deadline);
  void TracePace(FramePace pace, const LinkFacts& link);

  TerminalOutput& session_;
  DisplayChoices choices_;
  SignalSource& signals_;
  Clock& clock_;
  Trace& trace_;
  SoundProcess sound_;
  FramePacer pacer_;
  // Why the frames went as they did when the trace last said so.
  enum class PaceReason { None, Reports, Awaited, Unanswered };
  PaceReason tracedPace_ = PaceReason::None;
};

}  // namespace vexo
