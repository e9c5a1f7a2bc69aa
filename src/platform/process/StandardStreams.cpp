#include "platform/process/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vexo {
namespace {

bool OpenIfClosed(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  // The lowest free descriptor is the closed one; anything else is not ours to keep.
  const int opened = open("/dev/null", O_RDWR | O_NOCTTY);
  if (opened >= 0 && opened != fd) close(opened);
  return true;
}

}  // namespace

ClosedStreams OpenClosedStandardStreams() {
  // In this order: each open takes the lowest closed descriptor.
  static const ClosedStreams closed = [] {
    ClosedStreams streams;
    streams.input = OpenIfClosed(STDIN_FILENO);
    streams.output = OpenIfClosed(STDOUT_FILENO);
    streams.error = OpenIfClosed(STDERR_FILENO);
    return streams;
  }();
  return closed;
}

}  // namespace vexo
