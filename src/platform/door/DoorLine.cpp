#include "platform/door/DoorLine.h"

#include <sys/socket.h>

#include <charconv>
#include <climits>
#include <cstring>

namespace vexo {

DoorLine ChooseLine(const LineFacts& facts) {
  if (facts.commType == CommType::Telnet && facts.handleSocket) {
    const int fd = *facts.handleSocket;
    return {facts.protocol == DoorProtocol::Telnet ? DoorLine::Kind::Telnet : DoorLine::Kind::Raw, fd, fd};
  }
  // The socketpair's far end is the BBS, which has taken the telnet off already.
  if (facts.environmentSocket)
    return {DoorLine::Kind::Raw, *facts.environmentSocket, *facts.environmentSocket};
  return {};
}

LineFacts LookAtLine(const DropFile& dropFile, const char* socketVariable, DoorProtocol protocol) {
  LineFacts facts;
  facts.commType = dropFile.commType;
  facts.protocol = protocol;
  if (IsConnectedStreamSocket(dropFile.commHandle))
    facts.handleSocket = static_cast<int>(dropFile.commHandle);
  if (socketVariable != nullptr) {
    long fd = -1;
    const char* end = socketVariable + std::strlen(socketVariable);
    const auto [at, error] = std::from_chars(socketVariable, end, fd);
    if (error == std::errc() && at == end && IsConnectedStreamSocket(fd))
      facts.environmentSocket = static_cast<int>(fd);
  }
  return facts;
}

bool IsConnectedStreamSocket(long fd) {
  if (fd < 0 || fd > INT_MAX) return false;
  int type = 0;
  socklen_t size = sizeof type;
  if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
    return false;
  // A listening socket, or one never connected, has no caller on it.
  sockaddr_storage peer{};
  socklen_t peerSize = sizeof peer;
  return getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
}

}  // namespace vexo
