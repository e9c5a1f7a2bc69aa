// The keyboard on a terminal in raw mode: its bytes through the key decoder, with
// the escape timeout that tells a lone Esc from the start of a sequence, into a
// bounded typeahead. A terminal that hangs up ends the program as SIGHUP does,
// once the keys that came before the hang-up are taken; the user's interrupt,
// quit and suspend keys act as they would on the terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Ports.h"
#include "platform/charsets/InputTranscoder.h"
#include "platform/keys/KeyDecoder.h"
#include "platform/keys/Typeahead.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/terminal/ServedTerminal.h"
#include "platform/terminal/TerminalInput.h"

namespace vexo {

class TerminalKeyboard final : public Keyboard {
 public:
  // transcoder: turns the terminal's typed charset into the UTF-8 the decoder reads.
  TerminalKeyboard(TerminalInput& input, SignalSource& signals, Clock& clock, InputTranscoder transcoder = {})
      : input_(input), signals_(signals), clock_(clock), transcoder_(std::move(transcoder)) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return false; }

 private:
  void Read();
  void Type(std::string_view bytes);
  void Decode(std::string_view bytes);
  void Signal(SignalKey key, char byte);
  void AddSignalKey(KeyCode code, KeyPoll::Mark mark, int signal);
  void Collect();
  // Once nothing more has come: held bytes given up as keys, a lone Esc decoded.
  void TimeOut(Clock::TimePoint now);
  // Once nothing more can come: all of it taken as keys as it stands.
  void TakeAll();
  std::optional<Clock::TimePoint> TimeoutAt() const;
  std::optional<KeyPoll> NextKey();

  TerminalInput& input_;
  SignalSource& signals_;
  Clock& clock_;
  InputTranscoder transcoder_;
  KeyDecoder decoder_;
  Typeahead typeahead_;
};

// Any keyboard while a terminal display is shown: the session's signals are served
// before every poll and wait, and no key is taken while the terminal is too small;
// keys typed on the terminal meanwhile are dropped, but the interrupt still leaves.
// Once the terminal has hung up, the keys it sent before are all there is.
class SessionKeyboard final : public Keyboard {
 public:
  SessionKeyboard(ServedTerminal& session, std::unique_ptr<Keyboard> keyboard, SignalSource& signals,
                  Clock& clock)
      : session_(session), keyboard_(std::move(keyboard)), signals_(signals), clock_(clock) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return keyboard_->IsRedirected(); }

 private:
  KeyPoll DropWhileTooSmall();

  ServedTerminal& session_;
  std::unique_ptr<Keyboard> keyboard_;
  SignalSource& signals_;
  Clock& clock_;
};

}  // namespace vexo
