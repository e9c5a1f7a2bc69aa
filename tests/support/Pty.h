// A pseudo-terminal for tests that need the real thing: a master the test may
// read, write, leave unread or close, and the slave the program runs on.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/VirtualTerminal.h"

namespace vexo::testing {

class Pty {
 public:
  Pty();  // 80x25, cooked; fails the test when no pty can be had
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  termios Settings() const;
  void Write(const std::string& bytes);
  // Everything the slave side has written until it falls quiet for 50 ms
  // (5 s at the most).
  std::string ReadAvailable();
  // Waits until the slave has that many unread input bytes.
  bool AwaitUnread(int count);
  // Fills the slave's output until it takes no more.
  void FillOutput();
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slaveName_;
};

// A terminal of 80x25 that has shown what the slave has written so far.
VirtualTerminal ShowWritten(Pty& pty);

// How a child process ended, and how long it took from the moment asked.
struct ChildEnd {
  bool ended = false;  // false: still running at the deadline, then killed
  bool signalled = false;
  bool coreDumped = false;
  int code = 0;  // the signal or the exit status
  double seconds = 0;
};

// Runs body in a child process of its own session with standard input and output
// on the slave (not its controlling terminal), standard error left as it is.
int SpawnOnPty(const Pty& pty, const std::function<void()>& body);
ChildEnd AwaitChild(int pid, std::chrono::steady_clock::duration patience);

}  // namespace vexo::testing
