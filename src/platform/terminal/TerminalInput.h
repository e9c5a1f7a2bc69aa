// What the terminal's keyboard needs of the session: the bytes typed on the
// terminal, its answers taken out; the bytes held back as the start of an
// answer; the user's signal keys; the bell for keys lost; and a wait for more.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/keys/SignalCharacters.h"
#include "platform/process/Clock.h"

namespace vexo {

// Short enough not to be felt after Esc, long enough for a sequence split on a
// slow line.
inline constexpr auto kEscapeTimeout = std::chrono::milliseconds(40);
// How long the start of a terminal's answer, longer than any key sends at once,
// waits for its rest: an answer split on a slow line must not become keys.
inline constexpr auto kAnswerTimeout = std::chrono::milliseconds(300);

class TerminalInput {
 public:
  virtual ~TerminalInput() = default;
  // Takes what the terminal has sent, without waiting: the typed bytes, in
  // order, less the terminal's answers. A terminal gone away has hung up.
  virtual std::string ReadTyped() = 0;
  // Typed bytes read meanwhile (during a wait of the display) and not yet taken.
  virtual bool HasTyped() const = 0;
  // When the bytes held back as the start of an answer are given up as typed
  // (kEscapeTimeout, or kAnswerTimeout for more than a key sends, after the last
  // byte came); nothing while none are held.
  virtual std::optional<Clock::TimePoint> HeldUntil() const = 0;
  virtual std::string ReleaseHeld() = 0;
  virtual Clock::TimePoint lastInput() const = 0;
  virtual bool HungUp() const = 0;
  virtual const SignalCharacters& signalCharacters() const = 0;
  // The suspend key: the whole job stops, as for the terminal's own, and the
  // session is taken up again once it continues.
  virtual void SuspendJob() = 0;
  virtual void Bell() = 0;
  // Waits until the terminal has sent something, a signal has come or the
  // deadline has passed, and no longer than the session's times allow.
  virtual void AwaitTyped(std::optional<Clock::TimePoint> deadline) = 0;
};

}  // namespace vexo
