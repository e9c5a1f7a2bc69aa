// Which line a door's caller is on: the drop file's socket for a telnet caller
// (DOOR32.SYS comm type 2, DOOR.SYS's COM0:SOCKETn), a socket the BBS names in
// DOOR_SOCKET_FD (ViSiON/3's socketpair, the caller's bytes as they are), or the
// standard streams, which a BBS makes a pty or pipes to the caller. A handle
// that is not an open stream socket (Mystic's 0, ENiGMA's -1) names no socket.
#pragma once

#include <optional>

#include "bbs/DropFile.h"
#include "options/PlatformOptions.h"

namespace vexo {

struct DoorLine {
  enum class Kind {
    Telnet,  // a socket on which the door speaks telnet
    Raw,     // a socket carrying the caller's bytes as they are
    Streams,
  };
  Kind kind = Kind::Streams;
  int inputFd = 0;
  int outputFd = 1;
  friend bool operator==(const DoorLine&, const DoorLine&) = default;
};

// What the door found of the descriptors the BBS may have meant.
struct LineFacts {
  CommType commType = CommType::Local;
  // The drop file's handle, when it is an open stream socket.
  std::optional<int> handleSocket;
  // DOOR_SOCKET_FD's descriptor, when it is one.
  std::optional<int> environmentSocket;
  DoorProtocol protocol = DoorProtocol::Telnet;
};

DoorLine ChooseLine(const LineFacts& facts);

// Looks at the drop file's handle and at DOOR_SOCKET_FD's value (null when unset).
LineFacts LookAtLine(const DropFile& dropFile, const char* socketVariable, DoorProtocol protocol);

// A descriptor of this process that is a connected stream socket.
bool IsConnectedStreamSocket(long fd);

}  // namespace vexo
