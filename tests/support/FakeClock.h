// A clock that stands still until a test moves it, or until a wait with a
// deadline finds nothing ready: that wait moves it to the deadline at once. What
// the descriptors have ready is the system's own, so a pty works as it does. A
// wait without a deadline that nothing ends is the test's mistake: after a few
// seconds it returns, noted in waitedInVain, and the test goes on to fail.
#pragma once

#include <poll.h>

#include <chrono>

#include "platform/process/Clock.h"

namespace vexo::testing {

class FakeClock final : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  int Poll(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) override {
    const int ready = poll(fds, static_cast<nfds_t>(count), deadline ? 0 : kPatienceMilliseconds);
    if (ready == 0 && !deadline) waitedInVain = true;
    if (ready == 0 && deadline && *deadline > now_) now_ = *deadline;
    return ready;
  }
  void Advance(Duration duration) { now_ += duration; }
  Duration Elapsed() const { return now_ - kStart; }

  bool waitedInVain = false;

 private:
  static constexpr int kPatienceMilliseconds = 5000;
  // Well after the time points that mean "never" (the clock's epoch).
  static constexpr TimePoint kStart{std::chrono::hours(1)};
  TimePoint now_ = kStart;
};

}  // namespace vexo::testing
