// The real program started as a BBS starts a door: the drop file's directory
// prepared by the test, the caller's line a pty, a pair of pipes or a socket the
// door inherits, and the caller typing once its screen shows the door's first
// window and hanging up when told.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/DoorCaller.h"

namespace vexo::testing {

enum class CallerLine {
  Pty,     // fds 0 to 2 one pty, in cooked mode, as the BBS leaves it
  Pipes,   // stdin and stdout pipes, stderr a file
  Socket,  // a connected socket on fd kDoorSocketFd; stdin /dev/null
  // ENiGMA's io: socket: the BBS listens on an ephemeral loopback port, named
  // to the door where its arguments say {srvPort}, and the door connects; its
  // standard streams are a pty that nobody reads, stderr a file.
  Connect,
  // Magicka's stdio = true: the BBS reads the caller's socket itself and relays
  // it through a pty of its own, fixed at 80x24 and never put in raw mode, which
  // is the door's fds 0 to 2; the door inherits the socket all the same, on
  // kDoorSocketFd, and the drop file names it.
  Relayed,
  // A BBS that hands the door its socket (on kDoorSocketFd, named in the drop
  // file) while the door's standard streams are a console of the sysop's: a pty
  // that is not the door's controlling terminal, which nobody types at.
  SocketBesideConsole,
};

// Where the door finds the caller's socket.
inline constexpr int kDoorSocketFd = 3;

// More keys, typed once the caller's screen shows a text, after a pause.
struct CallerStep {
  std::string after;
  std::string keys;
  std::chrono::milliseconds pause{0};
};

struct DoorCall {
  // A command that starts the door under conditions binding only it (strace),
  // found on PATH; empty for the door itself.
  std::vector<std::string> wrapper;
  std::vector<std::string> arguments;
  // NAME=value, added to the test's environment.
  std::vector<std::string> environment;
  CallerLine line = CallerLine::Pty;
  // The keys go out once the caller's screen shows this (at once when empty).
  std::string typeAfter;
  std::string keys;
  // After the keys, each step in its order.
  std::vector<CallerStep> then;
  // The caller hangs up once its screen shows this (never when empty).
  std::string hangUpAfter;
  // The caller hangs up the moment its keys are sent, with nothing read between.
  bool hangUpWithKeys = false;
  // DoorEnd::sinceShown counts from when the caller's screen first shows this.
  std::string timeFrom;
  // The caller's terminal answers the door's questions (its cursor's place).
  bool answer = false;
  // Called with the caller's terminal each time the door's bytes have come.
  std::function<void(const CallerTerminal&)> watch;
};

struct DoorEnd {
  // The exit status, 128 plus the signal that ended it, or -1 when it had to be
  // killed after 20 s.
  int status = -1;
  // Its standard error, where that is not the line.
  std::string errors;
  // From the hang-up to the door's end; zero without one.
  std::chrono::milliseconds afterHangUp{0};
  // From when the screen showed DoorCall::timeFrom to the door's end; zero
  // when it never did.
  std::chrono::milliseconds sinceShown{0};
  // On a line the BBS relays: every byte of the caller's the BBS read and
  // passed on, telnet taken out.
  std::string relayed;
};

// Runs the program in `directory`; the caller's terminal is given all the door
// sends on the line.
DoorEnd RunDoorProcess(const std::filesystem::path& directory, const DoorCall& call, CallerTerminal& caller);

}  // namespace vexo::testing
