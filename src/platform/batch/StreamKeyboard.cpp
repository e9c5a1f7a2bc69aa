#include "platform/batch/StreamKeyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vexo {

bool StreamKeyboard::Fill() {
  if (atEnd_) return false;
  pollfd ready{fd_, POLLIN, 0};
  // A deadline of now: a look, no wait.
  if (clock_.Poll(&ready, 1, clock_.Now()) <= 0) return false;
  char buffer[4096];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count > 0) {
    keys_.Push({buffer, static_cast<std::size_t>(count)});
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  atEnd_ = true;
  return false;
}

KeyPoll StreamKeyboard::Poll() {
  if (const int signal = signals_.EndingSignal()) return KeyPoll::EndingSignal(signal);
  std::optional<KeyCode> key = keys_.Next();
  if (!key && Fill()) key = keys_.Next();
  if (key) return KeyPoll::Of(*key);
  return KeyPoll::Ending(atEnd_ ? KeyPoll::Status::EndOfInput : KeyPoll::Status::None);
}

void StreamKeyboard::AwaitInput() {
  if (atEnd_ || signals_.EndingSignal() != 0) return;
  pollfd ready[2] = {{fd_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  while (clock_.Poll(ready, 2, std::nullopt) < 0 && errno == EINTR) {
  }
  signals_.Drain();
}

}  // namespace vexo
