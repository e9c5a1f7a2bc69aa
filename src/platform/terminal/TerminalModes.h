// The terminal's modes: the settings it had, given back on every way out and
// after a crash too; raw mode for the keys; and the keys the user's settings
// make signals, which raw mode leaves to the program.
#pragma once

#include <termios.h>

#include <optional>
#include <string>

#include "platform/keys/SignalCharacters.h"
#include "platform/process/SignalSource.h"

namespace vexo {

class TerminalModes {
 public:
  // inputFd: the terminal the keys come from, whose settings are saved, or -1.
  // outputFd: the terminal drawn on, whose settings name the signal keys when
  // the keys come from elsewhere. signalKeys: false for a caller whose every key
  // is a key, as on the BBS's line.
  TerminalModes(int inputFd, int outputFd, bool signalKeys, SignalSource& signals);

  // The settings are there to give back, so the keys' terminal can be set.
  bool HasSettings() const { return saved_.has_value(); }
  // As cfmakeraw: no signals from the keys, no flow control, no echo.
  void EnterRaw();
  // drain: wait until what was written has gone out; false for output given up,
  // which would never drain.
  void Restore(bool drain);
  const SignalCharacters& signalCharacters() const { return signalCharacters_; }

  // From now on a crash writes these bytes to outputFd and gives the settings
  // back; bytes armed already are not armed again.
  void RestoreOnCrash(int outputFd, std::string bytes);
  void ForgetCrashRestore();

 private:
  SignalSource& signals_;
  int inputFd_;
  std::optional<termios> saved_;
  SignalCharacters signalCharacters_;
  // What the crash handler writes now.
  std::optional<std::string> armed_;
};

// The settings saved and the signal keys, for the trace.
std::string Described(const TerminalModes& modes);

}  // namespace vexo
