// The console's display and keyboard where no screen is drawn: the plain
// face shows the questionnaire on its own port, and an answers file has no
// screen at all. The model is never shown and no key is read; a fatal
// report is said by whoever shows the run, so it waits for no key.
#pragma once

#include <functional>
#include <utility>

#include "console/BiosData.h"
#include "console/Ports.h"

namespace vexo {

class PlainDisplay final : public Display {
 public:
  // finish: what ends the run's output, such as a line left open.
  explicit PlainDisplay(std::function<void()> finish = {}) : finish_(std::move(finish)) {}
  void Present(const ScreenGrid&, const CursorState&) override {}
  void PresentAnimationFrame(const ScreenGrid&, const CursorState&) override {}
  void Bell() override {}
  void Sound(const TuneSchedule&) override {}
  std::uint8_t ReadBiosByte(std::uint16_t) override { return kColorPortLowByte; }
  bool IsRedirected() const override { return true; }
  void Finish(const ScreenGrid&, const CursorState&) override {
    if (finish_) std::exchange(finish_, {})();
  }

 private:
  std::function<void()> finish_;
};

class NoKeys final : public Keyboard {
 public:
  KeyPoll Poll() override {
    KeyPoll poll;
    poll.status = KeyPoll::Status::EndOfInput;
    return poll;
  }
  void AwaitInput() override {}
  bool IsRedirected() const override { return true; }
};

}  // namespace vexo
