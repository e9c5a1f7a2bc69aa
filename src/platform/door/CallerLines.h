// A door caller's plain lines within the call's limits (CallLimits): a minute
// before the time left or the idle limit ends the door, a line says so, and
// another when one ends it, which stays a while (HoldLastWord) before every
// read says the run is over, as at a hang-up, but by no signal.
#pragma once

#include <memory>
#include <string_view>

#include "bbs/CallLimits.h"
#include "console/TextPort.h"
#include "platform/plain/LinePort.h"

namespace vexo {

class CallerLines final : public TextPort {
 public:
  // inputFd: the caller's line, watched for a key while the last notice stays.
  CallerLines(std::unique_ptr<LinePort> line, CallLimits limits, int inputFd, SignalSource& signals,
              Clock& clock);
  void WriteLine(std::string_view text) override { line_->WriteLine(text); }
  void Write(std::string_view text) override { line_->Write(text); }
  void Bell() override { line_->Bell(); }
  Read ReadLine() override;
  void Finish() { line_->Finish(); }

 private:
  // Says the limits' state where it is new.
  CallLimits::State Look(Clock::TimePoint now);

  std::unique_ptr<LinePort> line_;
  CallLimits limits_;
  int inputFd_;
  SignalSource& signals_;
  Clock& clock_;
  std::string_view told_;
  bool held_ = false;
};

}  // namespace vexo
