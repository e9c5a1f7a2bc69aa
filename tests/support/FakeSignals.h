// Signals that come only when a test says so; the process's own handlers and
// settings are left alone, and the stops only counted.
#pragma once

#include <csignal>
#include <set>
#include <string>
#include <utility>

#include "platform/process/SignalSource.h"

namespace vexo::testing {

class FakeSignals final : public SignalSource {
 public:
  void WatchTerminalSignals() override {}
  int fd() const override { return -1; }
  int EndingSignal() const override { return ending; }
  bool Ends(int signal) const override { return ends.contains(signal); }
  bool TakeResize() override { return std::exchange(resize, false); }
  bool TakeSuspend() override { return std::exchange(suspend, false); }
  bool TakeContinue() override { return std::exchange(resume, false); }
  void Drain() override {}
  void RestoreOnCrash(int, std::string_view bytes, int, const termios&) override {
    crashRestore = std::string(bytes);
    crashRestoreArmed = true;
  }
  void ForgetCrashRestore() override { crashRestoreArmed = false; }
  void StopProcess() override { ++processStops; }
  void StopJob() override { ++jobStops; }

  // The signal that asks the program to end, 0 for none.
  int ending = 0;
  std::set<int> ends = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  bool resize = false;
  bool suspend = false;
  bool resume = false;
  bool crashRestoreArmed = false;
  std::string crashRestore;
  int processStops = 0;
  int jobStops = 0;
};

}  // namespace vexo::testing
