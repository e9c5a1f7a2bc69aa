// The caller's line from a BBS that does not hand the door a socket but waits
// for the door to connect to a server of its own (ENiGMA's io: socket, its
// {srvPort}): the connection carries the caller's bytes as they are. Only this
// machine's loopback unless the sysop says otherwise, so that a set-up's slip
// never sends a caller's typing across a network in the clear, and no name is
// looked up (which could keep the caller waiting) but "localhost", which needs no lookup.
#pragma once

#include <chrono>
#include <string>

#include "options/PlatformOptions.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"

namespace vexo {

// How long the BBS's server may take to take the door's connection.
inline constexpr auto kConnectPatience = std::chrono::seconds(10);

struct BbsConnection {
  // The connected socket, or -1 with the refusal: one line for stderr.
  int fd = -1;
  std::string refusal;
};

BbsConnection ConnectToBbs(const ConnectTarget& target, SignalSource& signals, Clock& clock);

}  // namespace vexo
