#include "platform/door/LastWord.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace vexo {
namespace {

// A terminal in the system's cooked mode would hand over a key only with Enter,
// and echo it over the word: one key at a time, unseen, while the word stands.
class KeysOneByOne {
 public:
  explicit KeysOneByOne(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) return;
    termios keys = saved_;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    changed_ = tcsetattr(fd_, TCSANOW, &keys) == 0;
  }
  ~KeysOneByOne() {
    if (changed_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  KeysOneByOne(const KeysOneByOne&) = delete;
  KeysOneByOne& operator=(const KeysOneByOne&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool changed_ = false;
};

}  // namespace

void HoldLastWord(int inputFd, SignalSource& signals, Clock& clock) {
  const KeysOneByOne keys(inputFd);
  const auto until = clock.Now() + kLastWordHold;
  while (signals.EndingSignal() == 0 && clock.Now() < until) {
    pollfd ready[2] = {{inputFd, POLLIN, 0}, {signals.fd(), POLLIN, 0}};
    if (clock.Poll(ready, 2, until) < 0 && errno != EINTR) return;
    signals.Drain();
    if ((ready[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
    if ((ready[0].revents & POLLIN) != 0) {
      char key[64];
      if (read(inputFd, key, sizeof key) < 0 && errno == EINTR) continue;
      return;
    }
  }
}

}  // namespace vexo
