// A terminal's keys one at a time and unechoed for a while, where the session
// has not put it in raw mode (before it begins, or when none is made): in the
// system's cooked mode a key would come only with Enter and be echoed over the
// caller's screen, and a terminal's answer with it. Given back as it was.
#pragma once

#include <termios.h>

namespace vexo {

class QuietTerminal {
 public:
  // Nothing changes for a descriptor that is no terminal.
  explicit QuietTerminal(int fd);
  ~QuietTerminal();
  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool changed_ = false;
};

}  // namespace vexo
