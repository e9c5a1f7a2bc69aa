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
    if (!typeahead_.IsLosingKeys(std::chrono::steady_clock::now())) session_->Bell();
  }
  return std::nullopt;
}

void TerminalKeyboard::Collect() {
  const auto now = std::chrono::steady_clock::now();
  while (auto key = decoder_.Next())
    if (typeahead_.Add(std::move(*key), now)) session_->Bell();
}

void TerminalKeyboard::HangUp() {
  typeahead_.Clear();
  session_->NoteHangUp();
}

// Takes what the terminal has sent, without waiting; keys beyond the typeahead
// are lost, so a flood costs no more than a full buffer.
void TerminalKeyboard::Read() {
  if (session_->HungUp()) return;
  pollfd ready{session_->inputFd(), POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return;
  if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    HangUp();
    return;
  }
  char buffer[4096];
  const ssize_t count = read(session_->inputFd(), buffer, sizeof buffer);
  if (count > 0) {
    decoder_.Push(transcoder_.Transcode(std::string_view(buffer, static_cast<std::size_t>(count))));
    lastByte_ = std::chrono::steady_clock::now();
    Collect();
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // A zero read or EIO: the terminal is gone.
  HangUp();
}

KeyPoll TerminalKeyboard::Poll() {
  if (const int signal = Signals::Watch().EndingSignal()) return {KeyPoll::Status::Signal, {}, signal};
  Read();
  if (session_->HungUp()) return HangUpPoll();
  if (decoder_.IsWaiting() && std::chrono::steady_clock::now() - lastByte_ >= kEscapeTimeout) {
    decoder_.Timeout();
    Collect();
  }
  if (auto key = NextKey()) return {KeyPoll::Status::Key, std::move(*key), 0};
  return {};
}

void TerminalKeyboard::AwaitInput() {
  Signals& signals = Signals::Watch();
  if (session_->HungUp() || signals.EndingSignal() != 0 || !typeahead_.IsEmpty()) return;
  int timeout = -1;
  if (decoder_.IsWaiting()) {
    const auto left = lastByte_ + kEscapeTimeout - std::chrono::steady_clock::now();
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
