// The time the program's waits are measured by, and the waits themselves: the
// steady clock and poll(2) on the real machine. A clock of the tests' own moves
// only when told, or when a wait runs out.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

struct pollfd;

namespace vexo {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  // Waits as poll(2) does until one of the descriptors is ready or the deadline
  // has come; without one, for as long as that takes. Returns what poll returns.
  virtual int Poll(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) = 0;
};

// The steady clock and the system's poll.
Clock& SystemClock();

}  // namespace vexo
