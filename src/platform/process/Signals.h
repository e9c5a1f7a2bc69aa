// The OS's signals, turned into something the program's single thread can wait on:
// the handlers only note the signal and write a byte to a pipe (the self-pipe
// trick), and the waits poll that pipe beside the keyboard.
#pragma once

#include <termios.h>

#include <string_view>

#include "platform/process/SignalSource.h"

namespace vexo {

class Signals final : public SignalSource {
 public:
  // Installs the handlers once; later calls return the same object.
  static Signals& Watch();

  void WatchTerminalSignals() override;

  // The pipe's end.
  int fd() const override { return readFd_; }

  // The ending signals are SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM and
  // every other whose default ends the process and that is not a crash. One that
  // was ignored when the program started stays ignored, and does not end it.
  int EndingSignal() const override;
  bool Ends(int signal) const override;
  bool TakeResize() override;
  bool TakeSuspend() override;
  bool TakeContinue() override;
  // Empties the pipe.
  void Drain() override;

  // The crashes are SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL; after the
  // restore the program ends as the signal would have.
  void RestoreOnCrash(int outputFd, std::string_view bytes, int terminalFd, const termios& settings) override;
  void ForgetCrashRestore() override;

  // Ends the process as the signal would have by default, but without a core
  // file: the program has unwound by then, so a core would show only its end.
  [[noreturn]] static void DieOf(int signal);

  // Returns at once where the system refuses to stop an orphaned process group.
  void StopProcess() override;
  void StopJob() override;

 private:
  Signals();
  int readFd_ = -1;
};

}  // namespace vexo
