// Which line a door's caller is on when the drop file names a socket while the
// door's standard input and output are a terminal: a BBS may relay the caller
// through a pty of its own and still name its socket (Magicka's stdio = true),
// and then reads that socket itself; or it hands the socket over and the
// terminal is somebody else's (the sysop's console). The door asks the caller's
// terminal where its cursor stands after a move to the bottom-right corner, on
// the socket, and looks where the answer comes: through the pty (relayed), or
// left on the socket for the door alone (peeked at, never taken while another
// may read it). A terminal that answers nothing leaves the pty's word: one made
// for the door (the door's own session) is the caller's.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "options/PlatformOptions.h"
#include "platform/door/DoorLine.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/process/Trace.h"

namespace vexo {

// How long the caller's terminal may take to answer.
inline constexpr auto kProbePatience = std::chrono::milliseconds(1500);
// An answer still on the socket this long after it came is read by nobody else.
inline constexpr auto kUnreadFor = std::chrono::milliseconds(200);

struct ProbedLine {
  bool relayed = false;
  // The caller's columns and rows, where its terminal answered.
  std::optional<std::pair<int, int>> size;
  // How it was told, for the trace.
  std::string how;
};

ProbedLine ProbeLine(int socket, int terminal, SignalSource& signals, Clock& clock);
// Without a question: the terminal is the caller's where the BBS made it for the door.
ProbedLine JudgeLine(int terminal);

struct SettledLine {
  DoorLine line;
  // The caller's columns and rows, where its terminal told them.
  std::optional<std::pair<int, int>> size;
  // Set when the sysop's choice cannot be had: one line for stderr.
  std::string refusal;
};

// The line the door takes, by the sysop's choice or, for a socket beside a
// terminal, by where the caller's terminal answers (`ask`: it has ANSI; one
// without is asked nothing, and the terminal's word decides); the socket is
// never read where the BBS may read it too.
SettledLine SettleLine(const DoorLine& line, LineChoice choice, bool ask, SignalSource& signals, Clock& clock,
                       Trace& trace);

// The columns and rows of the first cursor position report in the bytes, and
// where it ends; nothing without a whole one.
struct PositionReport {
  std::pair<int, int> size;
  std::size_t end = 0;
};
std::optional<PositionReport> FindPositionReport(std::string_view bytes);

}  // namespace vexo
