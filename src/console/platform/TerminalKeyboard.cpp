#include "console/platform/TerminalKeyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/platform/Signals.h"

namespace vexo {
namespace {

// What a poll says once the terminal is gone: the program ends as for SIGHUP.
KeyPoll HangUpPoll() { return {KeyPoll::Status::Signal, {}, SIGHUP}; }

}  // namespace

std::optional<std::string> TerminalKeyboard::NextKey() {
  while (auto key = typeahead_.Take()) {
    if (key->kind == DecodedKey::Kind::Key) return std::move(key->code);
    session_->Bell();
  }
  return std::nullopt;
}

void TerminalKeyboard::Collect() {
  while (auto key = decoder_.Next())
    if (typeahead_.Add(std::move(*key))) session_->Bell();
}

void TerminalKeyboard::HangUp() {
  typeahead_.Clear();
  session_->NoteHangUp();
}

// Takes what the terminal has sent, without waiting; keys beyond the typeahead
// are lost, so a flood costs no more than a full buffer. The terminal's answers
// never reach the decoder.
void TerminalKeyboard::Read() {
  if (session_->HungUp()) return;
  session_->ReadInput();
  if (session_->HungUp()) {
    HangUp();
    return;
  }
  const std::string keys = session_->TakeKeys();
  if (keys.empty()) return;
  decoder_.Push(transcoder_.Transcode(keys));
  Collect();
}

std::optional<std::chrono::steady_clock::time_point> TerminalKeyboard::TimeoutAt() const {
  if (decoder_.IsWaiting()) return session_->lastInput() + kEscapeTimeout;
  if (session_->HoldsInput())
    return session_->lastInput() + (session_->HoldsAnswerStart() ? kAnswerTimeout : kEscapeTimeout);
  return std::nullopt;
}

void TerminalKeyboard::TimeOut(std::chrono::steady_clock::time_point now) {
  const auto quiet = now - session_->lastInput();
  if (session_->HoldsInput() && quiet >= (session_->HoldsAnswerStart() ? kAnswerTimeout : kEscapeTimeout))
    decoder_.Push(transcoder_.Transcode(session_->ReleaseInput()));
  // What the decoder holds came before anything still held back.
  if (decoder_.IsWaiting() && quiet >= kEscapeTimeout) {
    decoder_.Timeout();
    Collect();
  }
}

KeyPoll TerminalKeyboard::Poll() {
  if (const int signal = Signals::Watch().EndingSignal()) return {KeyPoll::Status::Signal, {}, signal};
  Read();
  if (session_->HungUp()) return HangUpPoll();
  TimeOut(std::chrono::steady_clock::now());
  if (auto key = NextKey()) return {KeyPoll::Status::Key, std::move(*key), 0};
  return {};
}

void TerminalKeyboard::AwaitInput() {
  Signals& signals = Signals::Watch();
  if (session_->HungUp() || signals.EndingSignal() != 0 || !typeahead_.IsEmpty() || session_->HasKeys())
    return;
  int timeout = -1;
  if (const auto at = TimeoutAt()) {
    const auto left = *at - std::chrono::steady_clock::now();
    timeout =
        static_cast<int>(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
  }
  pollfd ready[2] = {{signals.fd(), POLLIN, 0}, {session_->inputFd(), POLLIN, 0}};
  while (poll(ready, 2, timeout) < 0 && errno == EINTR) {
  }
  signals.Drain();
}

KeyPoll SessionKeyboard::Poll() {
  session_->Service();
  if (const int signal = Signals::Watch().EndingSignal()) return {KeyPoll::Status::Signal, {}, signal};
  if (session_->HungUp()) return HangUpPoll();
  if (session_->TooSmall()) return {};
  return keyboard_->Poll();
}

void SessionKeyboard::AwaitInput() {
  session_->Service();
  Signals& signals = Signals::Watch();
  if (signals.EndingSignal() != 0 || session_->HungUp()) return;
  if (!session_->TooSmall()) {
    keyboard_->AwaitInput();
    return;
  }
  // Only a resize (or a signal that ends the program) can change anything now.
  pollfd ready{signals.fd(), POLLIN, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
  signals.Drain();
}

}  // namespace vexo
