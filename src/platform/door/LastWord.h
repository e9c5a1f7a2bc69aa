// A door's last word to its caller (the time is up, no key for too long, the
// terminal has no ANSI) stays on the caller's screen a while before the door
// ends and the BBS draws over it: until a key, the hang-up, a signal that ends
// the program, or kLastWordHold.
#pragma once

#include <chrono>

#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"

namespace vexo {

inline constexpr auto kLastWordHold = std::chrono::seconds(5);

// Waits so on the caller's line, without spinning; what came is used up.
void HoldLastWord(int inputFd, SignalSource& signals, Clock& clock);

}  // namespace vexo
