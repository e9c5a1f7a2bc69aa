#include "platform/process/Clock.h"

#include <poll.h>

namespace vexo {
namespace {

class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  int Poll(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) override {
    int timeout = -1;
    if (deadline) {
      const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Now()).count();
      timeout = milliseconds < 0 ? 0 : static_cast<int>(milliseconds);
    }
    return poll(fds, static_cast<nfds_t>(count), timeout);
  }
};

}  // namespace

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace vexo
