#include "support/DoorProcess.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "support/Environment.h"
#include "support/ProgramRun.h"
#include "support/PseudoTerminal.h"
#include "support/Pty.h"
#include "support/Reading.h"

namespace vexo::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLongestRun = std::chrono::seconds(20);

// The two ends the test holds: what the door sends comes in on `from`, the
// caller's keys go out on `to` (one descriptor but for pipes).
struct CallerEnds {
  int from = -1;
  int to = -1;
  void Close() {
    if (to != from && to >= 0) close(to);
    if (from >= 0) close(from);
    from = to = -1;
  }
};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    const ssize_t count = written < 0 && errno == ENOTSOCK ? write(fd, bytes.data(), bytes.size()) : written;
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The door's end of each line onto its fds; only async-signal-safe calls, for
// the child of a fork.
[[noreturn]] void StartDoor(const char* directory, CallerLine line, int doorEnd, int doorIn, int errors,
                            char** arguments, char** environment) {
  signal(SIGPIPE, SIG_DFL);
  if (chdir(directory) != 0) _exit(126);
  const int null = open("/dev/null", O_RDWR);
  switch (line) {
    case CallerLine::Pty: TakeAsControllingTerminal(doorEnd); break;
    case CallerLine::Pipes:
      dup2(doorIn, 0);
      dup2(doorEnd, 1);
      dup2(errors, 2);
      break;
    case CallerLine::Socket:
      dup2(null, 0);
      dup2(null, 1);
      dup2(errors, 2);
      dup2(doorEnd, kDoorSocketFd);
      break;
  }
  execve(VEXONODE_BINARY, arguments, environment);
  _exit(127);
}

}  // namespace

DoorEnd RunDoorProcess(const std::filesystem::path& directory, const DoorCall& call,
                       CallerTerminal& terminal) {
  std::vector<std::string> arguments = {VEXONODE_BINARY};
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  std::vector<std::string> environment = EnvironmentWith(call.environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> environmentPointers = Pointers(environment);
  const std::string errorsPath = (directory / "door-stderr").string();
  const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

  CallerEnds caller;
  int doorEnd = -1;
  int doorIn = -1;
  switch (call.line) {
    case CallerLine::Pty: {
      const PseudoTerminal pty = OpenPseudoTerminal();
      caller = {pty.master, pty.master};
      doorEnd = pty.slave;
      break;
    }
    case CallerLine::Pipes: {
      int toCaller[2];
      int toDoor[2];
      if (pipe2(toCaller, O_CLOEXEC) != 0 || pipe2(toDoor, O_CLOEXEC) != 0) return {};
      caller = {toCaller[0], toDoor[1]};
      doorEnd = toCaller[1];
      doorIn = toDoor[0];
      break;
    }
    case CallerLine::Socket: {
      int ends[2];
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
      caller = {ends[0], ends[0]};
      doorEnd = ends[1];
      break;
    }
  }

  const pid_t door = fork();
  if (door == 0)
    StartDoor(directory.c_str(), call.line, doorEnd, doorIn, errors, argumentPointers.data(),
              environmentPointers.data());
  close(doorEnd);
  if (doorIn >= 0) close(doorIn);
  if (errors >= 0) close(errors);

  DoorEnd end;
  const auto giveUpAt = Clock::now() + kLongestRun;
  bool typed = call.typeAfter.empty();
  if (typed) WriteAll(caller.to, call.keys);
  const bool hungUp =
      (typed && call.hangUpWithKeys) || ReadUntil(caller.from, giveUpAt, [&](std::string_view piece) {
        // The client's answers stay unsent: the door must do without them.
        terminal.Receive(piece);
        if (!typed && terminal.Shows(call.typeAfter)) {
          WriteAll(caller.to, call.keys);
          typed = true;
          if (call.hangUpWithKeys) return true;
        }
        return !call.hangUpAfter.empty() && terminal.Shows(call.hangUpAfter);
      });
  std::optional<Clock::time_point> hungUpAt;
  if (hungUp) {
    caller.Close();
    hungUpAt = Clock::now();
  }

  const auto waitFrom = Clock::now();
  const ChildEnd child =
      AwaitChild(door, giveUpAt > waitFrom ? giveUpAt - waitFrom : Clock::duration::zero());
  if (child.ended) {
    end.status = child.signalled ? 128 + child.code : child.code;
    if (hungUpAt)
      end.afterHangUp = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *hungUpAt);
  }
  caller.Close();
  end.errors = Slurp(errorsPath);
  std::filesystem::remove(errorsPath);
  return end;
}

}  // namespace vexo::testing
