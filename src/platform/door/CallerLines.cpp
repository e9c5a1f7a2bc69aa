#include "platform/door/CallerLines.h"

#include "platform/door/LastWord.h"

namespace vexo {

CallerLines::CallerLines(std::unique_ptr<LinePort> line, CallLimits limits, int inputFd,
                         SignalSource& signals, Clock& clock)
    : line_(std::move(line)), limits_(limits), inputFd_(inputFd), signals_(signals), clock_(clock) {}

CallLimits::State CallerLines::Look(Clock::TimePoint now) {
  const CallLimits::State state = limits_.At(now);
  const std::string_view notice = LimitNotice(state);
  if (notice != told_) {
    told_ = notice;
    // On a line of its own, below what was typed so far, which stays typed.
    if (!notice.empty()) {
      line_->WriteLine("");
      line_->WriteLine(notice);
    }
  }
  return state;
}

TextPort::Read CallerLines::ReadLine() {
  for (;;) {
    const Clock::TimePoint now = clock_.Now();
    if (CallLimits::Ended(Look(now))) {
      if (!held_) HoldLastWord(inputFd_, signals_, clock_);
      held_ = true;
      return {.status = Read::Status::TimeOver};
    }
    const Clock::TimePoint lastKey = line_->lastInput();
    const std::optional<Read> read = line_->ReadLineUntil(limits_.NextChange(now));
    if (line_->lastInput() != lastKey) limits_.KeyTyped(line_->lastInput());
    if (read) return *read;
  }
}

}  // namespace vexo
