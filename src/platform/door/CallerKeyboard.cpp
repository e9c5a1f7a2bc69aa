#include "platform/door/CallerKeyboard.h"

#include "console/Colors.h"
#include "console/ScreenGrid.h"

namespace vexo {

CallerKeyboard::CallerKeyboard(TerminalSession& session, std::unique_ptr<Keyboard> keyboard,
                               CallLimits limits)
    : session_(session), keyboard_(std::move(keyboard)), limits_(limits) {
  Look(session_.clock().Now());
}

CallLimits::State CallerKeyboard::Look(Clock::TimePoint now) {
  const CallLimits::State state = limits_.At(now);
  const bool monochrome = session_.capabilities().colors == ColorMode::Monochrome;
  session_.SetNotice(LimitNotice(state),
                     monochrome ? MakeAttribute(kWhite, kBlack) : MakeAttribute(kYellow, kRed));
  session_.SetTimes(limits_.NextChange(now), limits_.End());
  return state;
}

KeyPoll CallerKeyboard::Poll() {
  const Clock::TimePoint now = session_.clock().Now();
  if (CallLimits::Ended(Look(now))) return KeyPoll::Ending(KeyPoll::Status::TimeOver);
  const KeyPoll poll = keyboard_->Poll();
  if (poll.status == KeyPoll::Status::Key) {
    limits_.KeyTyped(now);
    Look(now);
  }
  return poll;
}

void CallerKeyboard::AwaitInput() {
  if (CallLimits::Ended(Look(session_.clock().Now()))) return;
  keyboard_->AwaitInput();
}

}  // namespace vexo
