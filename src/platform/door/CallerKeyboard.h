// A door caller's keys within the call's limits (CallLimits): a minute before
// the time left or the idle limit ends the door, the last row shown says so;
// when one ends it, its last notice stays until a key, or for kLastWordHold,
// and then every poll says the call's time is over: the letter is not written
// and the program's status is its own.
#pragma once

#include <memory>

#include "bbs/CallLimits.h"
#include "console/Ports.h"
#include "platform/process/Clock.h"
#include "platform/process/Trace.h"
#include "platform/terminal/LimitedSession.h"

namespace vexo {

class CallerKeyboard final : public Keyboard {
 public:
  // monochrome: the notice in the monochrome screens' look.
  CallerKeyboard(LimitedSession& session, std::unique_ptr<Keyboard> keyboard, CallLimits limits,
                 bool monochrome, Clock& clock, Trace& trace);
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return keyboard_->IsRedirected(); }

 private:
  // Tells the limits' state and keeps the session's waits to their times.
  CallLimits::State Look(Clock::TimePoint now);
  // Keeps the last notice on the caller's screen; a hang-up or a signal that
  // comes meanwhile is what the poll says then.
  KeyPoll HoldLastNotice();

  LimitedSession& session_;
  std::unique_ptr<Keyboard> keyboard_;
  CallLimits limits_;
  bool monochrome_;
  Clock& clock_;
  Trace& trace_;
  // The state last looked at, for the trace.
  CallLimits::State state_ = CallLimits::State::Open;
  bool held_ = false;
};

}  // namespace vexo
