// The keyboard when standard input is not a terminal: the keys are its bytes.
// It hears the signals and waits by the clock it is given.
#pragma once

#include "console/Ports.h"
#include "platform/batch/StreamKeys.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"

namespace vexo {

class StreamKeyboard final : public Keyboard {
 public:
  StreamKeyboard(int fd, SignalSource& signals, Clock& clock) : fd_(fd), signals_(signals), clock_(clock) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return true; }

 private:
  // Reads what is there without waiting; true when it read bytes or the read was
  // interrupted, so that another look may find a key.
  bool Fill();

  int fd_;
  SignalSource& signals_;
  Clock& clock_;
  StreamKeys keys_;
  bool atEnd_ = false;
};

}  // namespace vexo
