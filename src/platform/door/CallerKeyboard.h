// A door caller's keys within the call's limits (CallLimits): a minute before
// the time left or the idle limit ends the door, the last row shown says so;
// when one ends it, every poll says the run is over, as at a hang-up, but by no
// signal: the letter is not written and the program's status is its own.
#pragma once

#include <memory>

#include "bbs/CallLimits.h"
#include "console/Ports.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {

class CallerKeyboard final : public Keyboard {
 public:
  CallerKeyboard(TerminalSession& session, std::unique_ptr<Keyboard> keyboard, CallLimits limits);
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return keyboard_->IsRedirected(); }

 private:
  // Tells the limits' state and keeps the session's waits to their times.
  CallLimits::State Look(Clock::TimePoint now);

  TerminalSession& session_;
  std::unique_ptr<Keyboard> keyboard_;
  CallLimits limits_;
};

}  // namespace vexo
