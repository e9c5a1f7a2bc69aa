#include "platform/door/CallerKeyboard.h"

#include "console/Colors.h"
#include "console/ScreenGrid.h"
#include "platform/door/LastWord.h"

namespace vexo {

CallerKeyboard::CallerKeyboard(LimitedSession& session, std::unique_ptr<Keyboard> keyboard, CallLimits limits,
                               bool monochrome, Clock& clock, Trace& trace)
    : session_(session),
      keyboard_(std::move(keyboard)),
      limits_(limits),
      monochrome_(monochrome),
      clock_(clock),
      trace_(trace) {
  Look(clock_.Now());
}

CallLimits::State CallerKeyboard::Look(Clock::TimePoint now) {
  const CallLimits::State state = limits_.At(now);
  if (state != state_) {
    state_ = state;
    trace_.Note("door", [state] {
      const std::string_view notice = LimitNotice(state);
      return notice.empty() ? std::string("the limits are open again") : std::string(notice);
    });
  }
  session_.SetNotice(LimitNotice(state),
                     monochrome_ ? MakeAttribute(kWhite, kBlack) : MakeAttribute(kYellow, kRed));
  session_.SetTimes({limits_.NextChange(now), limits_.End()});
  return state;
}

KeyPoll CallerKeyboard::HoldLastNotice() {
  held_ = true;
  const Clock::TimePoint until = clock_.Now() + kLastWordHold;
  session_.SetTimes({until, until});
  trace_.Note("door", [] { return std::string("the last notice stays until a key, or a while"); });
  for (;;) {
    const KeyPoll poll = keyboard_->Poll();
    if (poll.status == KeyPoll::Status::Key || clock_.Now() >= until) break;
    if (poll.status != KeyPoll::Status::None) return poll;
    keyboard_->AwaitInput();
  }
  return KeyPoll::Ending(KeyPoll::Status::TimeOver);
}

KeyPoll CallerKeyboard::Poll() {
  const Clock::TimePoint now = clock_.Now();
  if (CallLimits::Ended(Look(now))) {
    if (!held_) return HoldLastNotice();
    return KeyPoll::Ending(KeyPoll::Status::TimeOver);
  }
  const KeyPoll poll = keyboard_->Poll();
  if (poll.status == KeyPoll::Status::Key) {
    limits_.KeyTyped(now);
    Look(now);
  }
  return poll;
}

void CallerKeyboard::AwaitInput() {
  if (CallLimits::Ended(Look(clock_.Now()))) {
    if (!held_) HoldLastNotice();
    return;
  }
  keyboard_->AwaitInput();
}

}  // namespace vexo
