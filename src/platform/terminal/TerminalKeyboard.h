// The keyboard on a terminal in raw mode: its bytes through the key decoder, with
// the escape timeout that tells a lone Esc from the start of a sequence, into a
// bounded typeahead. A terminal that hangs up ends the program as SIGHUP does;
// the user's interrupt, quit and suspend keys act as they would on the terminal.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Ports.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/keys/KeyDecoder.h"
#include "platform/keys/Typeahead.h"
#include "platform/terminal/TerminalSession.h"

namespace vexo {

// Short enough not to be felt after Esc, long enough for a sequence split on a
// slow line.
inline constexpr auto kEscapeTimeout = std::chrono::milliseconds(40);
// How long the start of a terminal's answer, longer than any key sends at once,
// waits for its rest: an answer split on a slow line must not become keys.
inline constexpr auto kAnswerTimeout = std::chrono::milliseconds(300);

class TerminalKeyboard final : public Keyboard {
 public:
  // transcoder: turns the terminal's typed charset into the UTF-8 the decoder reads.
  explicit TerminalKeyboard(TerminalSession& session, InputTranscoder transcoder = {})
      : session_(session), transcoder_(std::move(transcoder)) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return false; }

 private:
  void Read();
  void Type(std::string_view bytes);
  void Decode(std::string_view bytes);
  void Signal(SignalKey key, char byte);
  void AddSignalKey(KeyCode code, KeyPoll::Mark mark, int signal);
  void HangUp();
  void Collect();
  // Once nothing more has come: held bytes given up as keys, a lone Esc decoded.
  void TimeOut(Clock::TimePoint now);
  std::optional<Clock::TimePoint> TimeoutAt() const;
  std::optional<KeyPoll> NextKey();

  TerminalSession& session_;
  InputTranscoder transcoder_;
  KeyDecoder decoder_;
  Typeahead typeahead_;
};

// Any keyboard while a terminal display is shown: the session's signals are served
// before every poll and wait, and no key is taken while the terminal is too small;
// keys typed on the terminal meanwhile are dropped, but the interrupt still leaves.
class SessionKeyboard final : public Keyboard {
 public:
  SessionKeyboard(TerminalSession& session, std::unique_ptr<Keyboard> keyboard)
      : session_(session), keyboard_(std::move(keyboard)) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return keyboard_->IsRedirected(); }

 private:
  KeyPoll DropWhileTooSmall();

  TerminalSession& session_;
  std::unique_ptr<Keyboard> keyboard_;
};

}  // namespace vexo
