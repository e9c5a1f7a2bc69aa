#include "bbs/CallLimits.h"

#include <algorithm>

namespace vexo {

CallLimits::TimePoint CallLimits::End() const { return std::min(timeEnd_, lastKey_ + idleLimit_); }

// A short idle limit is told halfway, or its warning would stand from the first key on.
CallLimits::TimePoint CallLimits::WarningAt() const {
  const Duration warning =
      TimeComesFirst() ? Duration(kLimitWarning) : std::min<Duration>(kLimitWarning, idleLimit_ / 2);
  return End() - warning;
}

CallLimits::State CallLimits::At(TimePoint now) const {
  const bool time = TimeComesFirst();
  if (now >= End()) return time ? State::TimeUp : State::IdleTooLong;
  if (now >= WarningAt()) return time ? State::TimeRunningOut : State::IdleRunningOut;
  return State::Open;
}

CallLimits::TimePoint CallLimits::NextChange(TimePoint now) const {
  if (now < WarningAt()) return WarningAt();
  return std::max(now, End());
}

std::string_view LimitNotice(CallLimits::State state) {
  switch (state) {
    case CallLimits::State::Open: return {};
    case CallLimits::State::TimeRunningOut: return "One minute of your time is left: then the door closes.";
    case CallLimits::State::IdleRunningOut:
      return "No key for a while: unless one comes soon, the door closes.";
    case CallLimits::State::TimeUp: return "Your time is up: the door closes.";
    case CallLimits::State::IdleTooLong: return "No key for too long: the door closes.";
  }
  return {};
}

}  // namespace vexo
