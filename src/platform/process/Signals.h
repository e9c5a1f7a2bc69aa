// The OS's signals, turned into something the program's single thread can wait on:
// the handlers only note the signal and write a byte to a pipe (the self-pipe
// trick), and the waits poll that pipe beside the keyboard.
#pragma once

#include <termios.h>

#include <string_view>

namespace vexo {

class Signals {
 public:
  // Installs the handlers once; later calls return the same object.
  static Signals& Watch();

  // Also notes SIGWINCH, SIGTSTP and SIGCONT, for a program that owns a terminal.
  void WatchTerminalSignals();

  // Readable while a signal is waiting to be taken.
  int fd() const { return readFd_; }

  // The first signal that asks the program to end (SIGINT, SIGTERM, SIGHUP,
  // SIGQUIT, SIGUSR1, SIGALRM and every other whose default ends the process
  // and that is not a crash), or 0. It stays pending, so every later wait sees
  // it too. One that was ignored when the program started stays ignored.
  int EndingSignal() const;
  // True when the signal ends the program: one of those above, not ignored at start.
  bool Ends(int signal) const;
  // True once for each SIGWINCH, SIGTSTP or SIGCONT since the last call.
  bool TakeResize();
  bool TakeSuspend();
  bool TakeContinue();
  // Empties the pipe; the flags above stay as they are.
  void Drain();

  // From now on a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) first writes
  // the bytes to outputFd and puts the settings back on terminalFd (either fd
  // may be -1), then ends the program as the signal would have.
  void RestoreOnCrash(int outputFd, std::string_view bytes, int terminalFd, const termios& settings);
  void ForgetCrashRestore();

  // Ends the process as the signal would have by default, but without a core
  // file: the program has unwound by then, so a core would show only its end.
  [[noreturn]] static void DieOf(int signal);

  // Stops the program as SIGTSTP does by default; returns once it is continued
  // (at once where the system refuses to stop an orphaned process group).
  void StopProcess();

 private:
  Signals();
  int readFd_ = -1;
};

}  // namespace vexo
