// What any keyboard needs of the session while the terminal shows the screen:
// the stop, continue and resize signals served before each poll and wait, the
// line's hang-up, the screen too small for keys, and until when a wait for a
// key may last.
#pragma once

#include <optional>

#include "platform/process/Clock.h"

namespace vexo {

class ServedTerminal {
 public:
  virtual ~ServedTerminal() = default;
  // Serves the stop, continue and resize signals that have come, and a new size
  // the line has reported.
  virtual void Service() = 0;
  virtual bool HungUp() const = 0;
  // While the terminal is smaller than 80x24, a notice stands in for the screen
  // and no key is taken.
  virtual bool TooSmall() const = 0;
  // The earlier of the deadline and the time the session keeps for a look.
  virtual std::optional<Clock::TimePoint> KeyWaitUntil(std::optional<Clock::TimePoint> deadline) const = 0;
};

}  // namespace vexo
