// A terminal session that waits by the test's clock and hears only the test's
// signals, so that what takes time on a terminal takes none in a test.
#pragma once

#include <memory>

#include "platform/terminal/TerminalSession.h"
#include "support/FakeClock.h"
#include "support/FakeSignals.h"

namespace vexo::testing {

struct TimedSession {
  // outputFd -1: nothing is drawn, and the terminal is asked nothing.
  TimedSession(int inputFd, int outputFd, TerminalCapabilities capabilities = {})
      : session(inputFd, outputFd, capabilities, std::make_shared<OutputCharset>(Utf8Charset()), signals,
                clock) {}

  FakeSignals signals;
  FakeClock clock;
  TerminalSession session;
};

}  // namespace vexo::testing
