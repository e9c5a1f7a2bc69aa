#include "platform/door/CallerKeyboard.h"

#include "console/Colors.h"
#include "console/ScreenGrid.h"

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

KeyPoll CallerKeyboard::Poll() {
  const Clock::TimePoint now = clock_.Now();
  if (CallLimits::Ended(Look(now))) return KeyPoll::Ending(KeyPoll::Status::TimeOver);
  const KeyPoll poll = keyboard_->Poll();
  if (poll.status == KeyPoll::Status::Key) {
    limits_.KeyTyped(now);
    Look(now);
  }
  return poll;
}

void CallerKeyboard::AwaitInput() {
  if (CallLimits::Ended(Look(clock_.Now()))) return;
  keyboard_->AwaitInput();
}

}  // namespace vexo
