// What the terminal's code asks of the OS's signals: those that have come, a
// descriptor to wait on beside its own, the restore a crash must do, and the
// stops. Signals is the real one; tests give their own.
#pragma once

#include <termios.h>

#include <string_view>

namespace vexo {

class SignalSource {
 public:
  virtual ~SignalSource() = default;

  // Also notes SIGWINCH, SIGTSTP and SIGCONT, for a program that owns a terminal.
  virtual void WatchTerminalSignals() = 0;
  // Readable while a signal is waiting to be taken; -1 when none ever is.
  virtual int fd() const = 0;
  // The first signal that asks the program to end, or 0. It stays pending, so
  // every later wait sees it too.
  virtual int EndingSignal() const = 0;
  // True when the signal ends the program.
  virtual bool Ends(int signal) const = 0;
  // True once for each SIGWINCH, SIGTSTP or SIGCONT since the last call.
  virtual bool TakeResize() = 0;
  virtual bool TakeSuspend() = 0;
  virtual bool TakeContinue() = 0;
  // Empties what fd() has to read; the flags above stay as they are.
  virtual void Drain() = 0;

  // From now on a crash first writes the bytes to outputFd and puts the settings
  // back on terminalFd (either fd may be -1).
  virtual void RestoreOnCrash(int outputFd, std::string_view bytes, int terminalFd,
                              const termios& settings) = 0;
  virtual void ForgetCrashRestore() = 0;

  // Stops the program as SIGTSTP does by default; returns once it is continued.
  virtual void StopProcess() = 0;
  // Stops the whole job, as the terminal's own suspend key does.
  virtual void StopJob() = 0;
};

}  // namespace vexo
