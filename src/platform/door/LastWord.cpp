#include "platform/door/LastWord.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/door/QuietTerminal.h"

namespace vexo {

void HoldLastWord(int inputFd, SignalSource& signals, Clock& clock) {
  const QuietTerminal keys(inputFd);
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
