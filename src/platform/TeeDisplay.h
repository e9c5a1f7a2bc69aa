// The display when the keys come from a terminal but standard output goes to a
// file or a pipe: the screens are drawn on the terminal, and at the end the last
// one also goes to the output, as a redirected run writes it.
#pragma once

#include <memory>

#include "console/Ports.h"

namespace vexo {

class TeeDisplay final : public Display {
 public:
  TeeDisplay(std::unique_ptr<Display> shown, std::unique_ptr<Display> copy)
      : shown_(std::move(shown)), copy_(std::move(copy)) {}
  void Present(const ScreenGrid& grid, const CursorState& cursor) override { shown_->Present(grid, cursor); }
  void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) override {
    shown_->PresentAnimationFrame(grid, cursor);
  }
  void Bell() override { shown_->Bell(); }
  void Sound(const TuneSchedule& schedule) override { shown_->Sound(schedule); }
  std::uint8_t ReadBiosByte(std::uint16_t position) override { return shown_->ReadBiosByte(position); }
  bool IsRedirected() const override { return false; }
  // The terminal first: it is given back before the copy is written.
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override;
  bool ShowedLastScreen() const override { return shown_->ShowedLastScreen() && copy_->ShowedLastScreen(); }

 private:
  std::unique_ptr<Display> shown_;
  std::unique_ptr<Display> copy_;
};

}  // namespace vexo
