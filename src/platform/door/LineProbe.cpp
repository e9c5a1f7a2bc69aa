#include "platform/door/LineProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/door/QuietTerminal.h"

namespace vexo {
namespace {

constexpr std::string_view kAskSize = "\x1b[999;999H\x1b[6n";

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string Peek(int socket) {
  char bytes[512];
  const ssize_t count = recv(socket, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT);
  return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string();
}

// A pty the BBS made for the door leads the door's own session (or that of the
// wrapper that started it); a console of the sysop's leads the sysop's shell's.
bool MadeForTheDoor(int terminal) {
  const pid_t session = tcgetsid(terminal);
  return session > 0 && (session == getpid() || session == getppid());
}

}  // namespace

std::optional<PositionReport> FindPositionReport(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t next = at + 2;
    int numbers[2] = {0, 0};
    bool whole = true;
    for (int field = 0; field < 2 && whole; ++field) {
      const std::size_t start = next;
      while (next < bytes.size() && bytes[next] >= '0' && bytes[next] <= '9' && next - start < 4)
        numbers[field] = numbers[field] * 10 + (bytes[next++] - '0');
      const char after = field == 0 ? ';' : 'R';
      whole = next > start && next < bytes.size() && bytes[next] == after;
      ++next;
    }
    if (whole) return PositionReport{{numbers[1], numbers[0]}, next};
  }
  return std::nullopt;
}

ProbedLine ProbeLine(int socket, int terminal, SignalSource& signals, Clock& clock) {
  const QuietTerminal quiet(terminal);
  ProbedLine line;
  if (!SendAll(socket, kAskSize)) {
    line.relayed = MadeForTheDoor(terminal);
    line.how = "the socket takes nothing";
    return line;
  }
  const auto giveUpAt = clock.Now() + kProbePatience;
  std::string fromTerminal;
  // When an answer was first seen lying on the socket; unset while none lies there.
  bool seenOnSocket = false;
  Clock::TimePoint seenAt{};
  // Bytes lie on the socket: it is looked at again only after a while, not spun on.
  Clock::TimePoint socketAgainAt = clock.Now();
  while (signals.EndingSignal() == 0 && clock.Now() < giveUpAt) {
    const auto now = clock.Now();
    const bool watchSocket = now >= socketAgainAt;
    pollfd ready[3] = {{terminal, POLLIN, 0}, {signals.fd(), POLLIN, 0}, {socket, POLLIN, 0}};
    if (clock.Poll(ready, watchSocket ? 3 : 2, watchSocket ? giveUpAt : std::min(giveUpAt, socketAgainAt)) <
            0 &&
        errno != EINTR)
      break;
    signals.Drain();
    if ((ready[0].revents & POLLIN) != 0) {
      char bytes[256];
      const ssize_t count = read(terminal, bytes, sizeof bytes);
      if (count > 0) fromTerminal.append(bytes, static_cast<std::size_t>(count));
      if (const auto report = FindPositionReport(fromTerminal)) {
        line.relayed = true;
        line.size = report->size;
        line.how = "the caller's answer came through the terminal: the BBS relays the socket";
        return line;
      }
    }
    const std::string peeked = Peek(socket);
    const auto report = FindPositionReport(peeked);
    if (!peeked.empty()) socketAgainAt = clock.Now() + kUnreadFor / 4;
    if (!report) {
      // Taken by someone else, or not all there yet.
      seenOnSocket = false;
      continue;
    }
    if (!seenOnSocket) {
      seenOnSocket = true;
      seenAt = clock.Now();
      continue;
    }
    if (clock.Now() - seenAt < kUnreadFor) continue;
    // Nobody else reads the socket: the answer, and whatever came before it, is the door's.
    std::string taken(report->end, '\0');
    if (recv(socket, taken.data(), taken.size(), MSG_DONTWAIT) < 0) break;
    line.size = report->size;
    line.how = "the caller's answer stayed on the socket: the door has it alone";
    return line;
  }
  line = JudgeLine(terminal);
  line.how = "no answer; " + line.how;
  return line;
}

ProbedLine JudgeLine(int terminal) {
  ProbedLine line;
  line.relayed = MadeForTheDoor(terminal);
  line.how =
      line.relayed ? "the terminal is the door's own, made for it" : "the terminal is not the door's own";
  return line;
}

SettledLine SettleLine(const DoorLine& line, LineChoice choice, bool ask, SignalSource& signals, Clock& clock,
                       Trace& trace) {
  const DoorLine streams{};
  const bool socket = line.kind != DoorLine::Kind::Streams;
  switch (choice) {
    case LineChoice::Stdio: return {streams, std::nullopt, ""};
    case LineChoice::Socket:
      if (!socket)
        return {streams, std::nullopt, "--line=socket: the drop file names no socket that is open"};
      return {line, std::nullopt, ""};
    case LineChoice::Auto: break;
  }
  if (!socket || isatty(streams.inputFd) != 1 || isatty(streams.outputFd) != 1)
    return {line, std::nullopt, ""};
  const ProbedLine probed =
      ask ? ProbeLine(line.inputFd, streams.inputFd, signals, clock) : JudgeLine(streams.inputFd);
  trace.Note("door", [&] {
    return "a socket beside a terminal: " + probed.how +
           (probed.relayed ? "; the line: the terminal" : "; the line: the socket");
  });
  return {probed.relayed ? streams : line, probed.size, ""};
}

}  // namespace vexo
