// The display when standard output is not a terminal: nothing is drawn while the
// program runs; at the end the last screen goes to the output as text or ANSI art.
#pragma once

#include "console/Ports.h"
#include "options/PlatformOptions.h"

namespace vexo {

class BatchDisplay final : public Display {
 public:
  BatchDisplay(int fd, bool color, ScreenDump dump = ScreenDump::Text)
      : fd_(fd), color_(color), dump_(dump) {}
  void Present(const ScreenGrid&, const CursorState&) override {}
  void PresentAnimationFrame(const ScreenGrid&, const CursorState&) override {}
  void Bell() override {}
  void Sound(const TuneSchedule&) override {}
  // A redirected screen counts as a colour display unless monochrome was asked for.
  std::uint8_t ReadBiosByte(std::uint16_t position) override;
  bool IsRedirected() const override { return true; }
  // A screen that cannot be written is reported on standard error.
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override;
  bool ShowedLastScreen() const override { return shown_; }

 private:
  void ReportLostScreen(int error);

  int fd_;
  bool color_;
  ScreenDump dump_;
  bool finished_ = false;
  bool shown_ = true;
};

}  // namespace vexo
