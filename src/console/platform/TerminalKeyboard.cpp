#include "console/platform/TerminalKeyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/platform/Signals.h"

namespace vexo {

std::optional<std::string> TerminalKeyboard::NextKey() {
  while (auto key = decoder_.Next()) {
    if (key->kind == DecodedKey::Kind::Key) return std::move(key->code);
    session_->Bell();
  }
  return std::nullopt;
}

void TerminalKeyboard::Read() {
  if (atEnd_) return;
  pollfd ready{session_->inputFd(), POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return;
  char buffer[4096];
  const ssize_t count = read(session_->inputFd(), buffer, sizeof buffer);
  if (count > 0) {
    decoder_.Push(transcoder_.Transcode(std::string_view(buffer, static_cast<std::size_t>(count))));
    lastByte_ = std::chrono::steady_clock::now();
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal has hung up.
  atEnd_ = true;
}

KeyPoll TerminalKeyboard::Poll() {
  if (const int signal = Signals::Watch().EndingSignal()) return {KeyPoll::Status::Signal, {}, signal};
  if (auto key = NextKey()) return {KeyPoll::Status::Key, std::move(*key), 0};
  Read();
  if (decoder_.IsWaiting() && (atEnd_ || std::chrono::steady_clock::now() - lastByte_ >= kEscapeTimeout))
    decoder_.Timeout();
  if (auto key = NextKey()) return {KeyPoll::Status::Key, std::move(*key), 0};
  return {atEnd_ ? KeyPoll::Status::EndOfInput : KeyPoll::Status::None, {}, 0};
}

void TerminalKeyboard::AwaitInput() {
  Signals& signals = Signals::Watch();
  if (atEnd_ || signals.EndingSignal() != 0 || decoder_.HasKey()) return;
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
  if (session_->TooSmall()) return {};
  return keyboard_->Poll();
}

void SessionKeyboard::AwaitInput() {
  session_->Service();
  Signals& signals = Signals::Watch();
  if (signals.EndingSignal() != 0) return;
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
