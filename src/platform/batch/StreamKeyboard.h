// The keyboard when standard input is not a terminal: the keys are its bytes.
#pragma once

#include "console/Ports.h"
#include "platform/batch/StreamKeys.h"

namespace vexo {

class StreamKeyboard final : public Keyboard {
 public:
  explicit StreamKeyboard(int fd) : fd_(fd) {}
  KeyPoll Poll() override;
  void AwaitInput() override;
  bool IsRedirected() const override { return true; }

 private:
  // Reads what is there without waiting; true when it read bytes or the read was
  // interrupted, so that another look may find a key.
  bool Fill();

  int fd_;
  StreamKeys keys_;
  bool atEnd_ = false;
};

}  // namespace vexo
