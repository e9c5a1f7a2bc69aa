// The display on a terminal: the screen drawn through the session's renderer, the
// bell, and a tune as tones on the sound device, one bell, or only its time.
#pragma once

#include "console/Ports.h"
#include "platform/sound/SoundProcess.h"
#include "platform/sound/Speaker.h"
#include "platform/sound/TuneOutput.h"
#include "platform/terminal/FramePacer.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {

class TerminalDisplay final : public Display {
 public:
  // animate: false shows the windows at once, without their explosion.
  TerminalDisplay(TerminalSession& session, TuneOutput tuneOutput, bool animate)
      : session_(session),
        tuneOutput_(tuneOutput),
        sound_(PlayTunesOnSpeaker, session.clock()),
        animate_(animate) {}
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

  TerminalSession& session_;
  TuneOutput tuneOutput_;
  SoundProcess sound_;
  bool animate_;
  FramePacer pacer_;
};

}  // namespace vexo
