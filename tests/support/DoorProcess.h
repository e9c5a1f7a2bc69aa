// The real program started as a BBS starts a door: the drop file's directory
// prepared by the test, the caller's line a pty, a pair of pipes or a socket the
// door inherits, and the caller typing once its screen shows the door's first
// window and hanging up when told.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/DoorCaller.h"

namespace vexo::testing {

enum class CallerLine {
  Pty,     // fds 0 to 2 one pty, in cooked mode, as the BBS leaves it
  Pipes,   // stdin and stdout pipes, stderr a file
  Socket,  // a connected socket on fd kDoorSocketFd; stdin /dev/null
};

// Where the door finds the caller's socket.
inline constexpr int kDoorSocketFd = 3;

struct DoorCall {
  std::vector<std::string> arguments;
  // NAME=value, added to the test's environment.
  std::vector<std::string> environment;
  CallerLine line = CallerLine::Pty;
  // The keys go out once the caller's screen shows this (at once when empty).
  std::string typeAfter;
  std::string keys;
  // The caller hangs up once its screen shows this (never when empty).
  std::string hangUpAfter;
  // The caller hangs up the moment its keys are sent, with nothing read between.
  bool hangUpWithKeys = false;
};

struct DoorEnd {
  // The exit status, 128 plus the signal that ended it, or -1 when it had to be
  // killed after 20 s.
  int status = -1;
  // Its standard error, where that is not the line.
  std::string errors;
  // From the hang-up to the door's end; zero without one.
  std::chrono::milliseconds afterHangUp{0};
};

// Runs the program in `directory`; the caller's terminal is given all the door
// sends on the line.
DoorEnd RunDoorProcess(const std::filesystem::path& directory, const DoorCall& call, CallerTerminal& caller);

}  // namespace vexo::testing
