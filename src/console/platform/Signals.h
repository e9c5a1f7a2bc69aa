// The OS's signals, turned into something the program's single thread can wait on:
// the handlers only note the signal and write a byte to a pipe (the self-pipe
// trick), and the waits poll that pipe beside the keyboard.
#pragma once

namespace vexo {

class Signals {
 public:
  // Installs the handlers once; later calls return the same object.
  static Signals& Watch();

  // Also notes SIGWINCH, SIGTSTP and SIGCONT, for a program that owns a terminal.
  void WatchTerminalSignals();

  // Readable while a signal is waiting to be taken.
  int fd() const { return read_fd_; }

  // The first signal that asks the program to end (SIGINT, SIGTERM, SIGHUP,
  // SIGQUIT), or 0. It stays pending, so every later wait sees it too.
  int EndingSignal() const;
  // True once for each SIGWINCH, SIGTSTP or SIGCONT since the last call.
  bool TakeResize();
  bool TakeSuspend();
  bool TakeContinue();
  // Empties the pipe; the flags above stay as they are.
  void Drain();

 private:
  Signals();
  int read_fd_ = -1;
};

}  // namespace vexo
