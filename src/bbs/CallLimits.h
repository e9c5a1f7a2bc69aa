// How long a door's caller may stay: the time the BBS left of the call, and how
// long the caller may type nothing. Each is told a while before it runs out, and
// ends the door when it does. Pure: the caller passes the time.
#pragma once

#include <algorithm>
#include <chrono>
#include <string_view>

namespace vexo {

// How long before its end a limit is told on the screen.
inline constexpr auto kLimitWarning = std::chrono::minutes(1);
// More time left than this is as good as none taken: a week.
inline constexpr auto kLongestCall = std::chrono::minutes(7 * 24 * 60);

class CallLimits {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  enum class State {
    Open,
    TimeRunningOut,
    IdleRunningOut,
    TimeUp,
    IdleTooLong,
  };

  // start: when the door began, which is when the BBS counted the time left.
  CallLimits(TimePoint start, std::chrono::minutes timeLeft, std::chrono::minutes idleLimit)
      : timeEnd_(start + std::clamp(timeLeft, std::chrono::minutes(0), std::chrono::minutes(kLongestCall))),
        idleLimit_(idleLimit),
        lastKey_(start) {}

  void KeyTyped(TimePoint now) { lastKey_ = now; }
  State At(TimePoint now) const;
  // When At says something new, if no key comes first; `now` once it has ended.
  TimePoint NextChange(TimePoint now) const;
  // When the door ends if no key comes first.
  TimePoint End() const;
  static bool Ended(State state) { return state == State::TimeUp || state == State::IdleTooLong; }

 private:
  bool TimeComesFirst() const { return timeEnd_ <= lastKey_ + idleLimit_; }
  // When the limit that ends the door first is told.
  TimePoint WarningAt() const;

  TimePoint timeEnd_;
  Duration idleLimit_;
  TimePoint lastKey_;
};

// The line the screen shows in that state; empty while the limits are far.
std::string_view LimitNotice(CallLimits::State state);

}  // namespace vexo
