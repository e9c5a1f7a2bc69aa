#include "platform/door/QuietTerminal.h"

namespace vexo {

QuietTerminal::QuietTerminal(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios quiet = saved_;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  changed_ = tcsetattr(fd_, TCSANOW, &quiet) == 0;
}

QuietTerminal::~QuietTerminal() {
  if (changed_) tcsetattr(fd_, TCSANOW, &saved_);
}

}  // namespace vexo
