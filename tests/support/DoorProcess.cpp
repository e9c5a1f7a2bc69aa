#include "support/DoorProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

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
[[noreturn]] void StartDoor(const char* program, const char* directory, CallerLine line, int doorEnd,
                            int doorIn, int errors, char** arguments, char** environment) {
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
    case CallerLine::Connect:
      TakeAsControllingTerminal(doorEnd);
      dup2(errors, 2);
      break;
    case CallerLine::Relayed:
      TakeAsControllingTerminal(doorEnd);
      dup2(errors, 2);
      dup2(doorIn, kDoorSocketFd);
      break;
    case CallerLine::SocketBesideConsole:
      // Not made the door's controlling terminal: the door was not started on it.
      dup2(doorIn, 0);
      dup2(doorIn, 1);
      dup2(errors, 2);
      dup2(doorEnd, kDoorSocketFd);
      break;
  }
  execve(program, arguments, environment);
  _exit(127);
}

// What Magicka passes on of the caller's bytes: telnet's commands taken out,
// LF and NUL dropped; `command` keeps a command cut between two reads.
std::string TelnetTakenOut(std::string_view wire, std::string& command) {
  std::string keys;
  for (const char byte : wire) {
    const auto value = static_cast<unsigned char>(byte);
    if (!command.empty()) {
      command += byte;
      const auto verb = static_cast<unsigned char>(command[1]);
      const bool whole = (command.size() == 2 && verb == 0xFF) || (command.size() == 2 && verb < 0xFA) ||
                         (command.size() == 3 && verb >= 0xFB) || (verb == 0xFA && value == 0xF0);
      if (!whole) continue;
      if (command.size() == 2 && verb == 0xFF) keys += byte;
      command.clear();
      continue;
    }
    if (value == 0xFF)
      command = byte;
    else if (byte != '\n' && byte != '\0')
      keys += byte;
  }
  return keys;
}

// The BBS's side of Magicka's relay, in a process of its own: the caller's
// socket into the pty and the pty's output, IAC doubled, back; ends when
// either side does, and a hang-up closes the pty as Magicka does.
[[noreturn]] void Relay(int socket, int master, int record) {
  std::string command;
  for (;;) {
    pollfd ready[2] = {{socket, POLLIN, 0}, {master, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0 && errno != EINTR) _exit(1);
    char buffer[4096];
    if ((ready[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t count = read(socket, buffer, sizeof buffer);
      if (count <= 0) _exit(0);
      const std::string keys = TelnetTakenOut({buffer, static_cast<std::size_t>(count)}, command);
      if (!keys.empty() && write(master, keys.data(), keys.size()) < 0) _exit(0);
      WriteAll(record, keys);
    }
    if ((ready[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t count = read(master, buffer, sizeof buffer);
      if (count <= 0) _exit(0);
      std::string out;
      for (ssize_t at = 0; at < count; ++at) {
        out += buffer[at];
        if (static_cast<unsigned char>(buffer[at]) == 0xFF) out += buffer[at];
      }
      WriteAll(socket, out);
    }
  }
}

// A listener on an ephemeral port of 127.0.0.1, and that port; -1 when none.
int ListenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 1) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// The door's connection to the listener, or -1 when none came by the deadline.
int AcceptBefore(int listener, Clock::time_point deadline) {
  pollfd ready{listener, POLLIN, 0};
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (poll(&ready, 1, static_cast<int>(std::max<long>(0, left.count()))) != 1) return -1;
  return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace

DoorEnd RunDoorProcess(const std::filesystem::path& directory, const DoorCall& call,
                       CallerTerminal& terminal) {
  std::vector<std::string> arguments = call.wrapper;
  const std::string program = arguments.empty() ? VEXONODE_BINARY : FoundOnPath(arguments[0]);
  arguments.push_back(VEXONODE_BINARY);
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  int listener = -1;
  std::optional<PseudoTerminal> unread;
  pid_t relay = -1;
  if (call.line == CallerLine::Connect) {
    int port = 0;
    listener = ListenOnLoopback(port);
    for (std::string& argument : arguments)
      if (const std::size_t at = argument.find("{srvPort}"); at != std::string::npos)
        argument.replace(at, 9, std::to_string(port));
  }
  std::vector<std::string> environment = EnvironmentWith(call.environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> environmentPointers = Pointers(environment);
  const std::string errorsPath = (directory / "door-stderr").string();
  const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string relayedPath = (directory / "bbs-relayed").string();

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
    case CallerLine::Connect:
      unread = OpenPseudoTerminal();
      doorEnd = unread->slave;
      break;
    case CallerLine::SocketBesideConsole: {
      int ends[2];
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
      unread = OpenPseudoTerminal();
      caller = {ends[0], ends[0]};
      doorEnd = ends[1];
      doorIn = unread->slave;
      break;
    }
    case CallerLine::Relayed: {
      int ends[2];
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
      const PseudoTerminal pty = OpenPseudoTerminal(24, 80);
      const int record = open(relayedPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      relay = fork();
      if (relay == 0) {
        close(ends[0]);
        close(pty.slave);
        Relay(ends[1], pty.master, record);
      }
      close(record);
      close(pty.master);
      caller = {ends[0], ends[0]};
      doorEnd = pty.slave;
      doorIn = ends[1];
      break;
    }
  }

  const pid_t door = fork();
  if (door == 0)
    StartDoor(program.c_str(), directory.c_str(), call.line, doorEnd, doorIn, errors, argumentPointers.data(),
              environmentPointers.data());
  close(doorEnd);
  if (doorIn >= 0) close(doorIn);
  if (errors >= 0) close(errors);

  DoorEnd end;
  const auto giveUpAt = Clock::now() + kLongestRun;
  if (listener >= 0) {
    caller.from = caller.to = AcceptBefore(listener, giveUpAt);
    close(listener);
  }
  bool typed = call.typeAfter.empty();
  if (typed) WriteAll(caller.to, call.keys);
  std::optional<Clock::time_point> shownAt;
  std::size_t step = 0;
  const bool hungUp =
      (typed && call.hangUpWithKeys) || ReadUntil(caller.from, giveUpAt, [&](std::string_view piece) {
        // The client's answers stay unsent: the door must do without them.
        const std::string answers = terminal.Receive(piece);
        if (call.answer) WriteAll(caller.to, answers);
        if (call.watch) call.watch(terminal);
        if (!shownAt && !call.timeFrom.empty() && terminal.Shows(call.timeFrom)) shownAt = Clock::now();
        if (!typed && terminal.Shows(call.typeAfter)) {
          WriteAll(caller.to, call.keys);
          typed = true;
          if (call.hangUpWithKeys) return true;
        }
        if (typed && step < call.then.size() && terminal.Shows(call.then[step].after)) {
          std::this_thread::sleep_for(call.then[step].pause);
          WriteAll(caller.to, call.then[step].keys);
          ++step;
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
    if (shownAt)
      end.sinceShown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *shownAt);
  }
  caller.Close();
  if (unread) close(unread->master);
  if (relay > 0) {
    kill(relay, SIGTERM);
    AwaitChild(relay, std::chrono::seconds(5));
    end.relayed = Slurp(relayedPath);
    std::filesystem::remove(relayedPath);
  }
  end.errors = Slurp(errorsPath);
  std::filesystem::remove(errorsPath);
  return end;
}

}  // namespace vexo::testing
