// A terminal session that waits by the test's clock and hears only the test's
// signals, so that what takes time on a terminal takes none in a test; and the
// terminal's keyboard and display on it, on the same clock and signals.
#pragma once

#include <memory>

#include "platform/terminal/TerminalDisplay.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "platform/terminal/TerminalSession.h"
#include "support/FakeClock.h"
#include "support/FakeSignals.h"

namespace vexo::testing {

struct TimedSession {
  // outputFd -1: nothing is drawn, and the terminal is asked nothing.
  TimedSession(int inputFd, int outputFd, TerminalCapabilities capabilities = {})
      : session(inputFd, outputFd, capabilities, std::make_shared<OutputCharset>(Utf8Charset()), signals,
                clock, trace) {}

  TerminalKeyboard Keyboard() { return TerminalKeyboard(session, signals, clock); }
  // A keyboard of another kind, as the display shows it on the session.
  SessionKeyboard Around(std::unique_ptr<vexo::Keyboard> keyboard) {
    return SessionKeyboard(session, std::move(keyboard), signals, clock);
  }
  // A display that makes no sound, only the tunes' time.
  TerminalDisplay Display() {
    return TerminalDisplay(session, {TuneOutput::Silence, true, true}, signals, clock, trace);
  }

  FakeSignals signals;
  FakeClock clock;
  // Off: the tests of the trace open their own.
  Trace trace;
  TerminalSession session;
};

}  // namespace vexo::testing
