// What a door's call limits need of the session: their notice over the last
// row shown, and the times the session keeps for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/process/Clock.h"

namespace vexo {

struct KeptTimes {
  // No wait for a key lasts past it: the limits are looked at again then.
  std::optional<Clock::TimePoint> look;
  // From then on, what the line does not take at once is dropped: the run ends.
  std::optional<Clock::TimePoint> end;
};

class LimitedSession {
 public:
  virtual ~LimitedSession() = default;
  // A line of text laid over the last row shown, where that row holds no text, in
  // that attribute; the screen model is left as it is. Empty takes it away.
  virtual void SetNotice(std::string_view text, std::uint8_t attribute) = 0;
  virtual void SetTimes(KeptTimes times) = 0;
};

}  // namespace vexo
