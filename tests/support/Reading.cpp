#include "support/Reading.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vexo::testing {

using Clock = std::chrono::steady_clock;

namespace {

enum class Piece { Bytes, Quiet, Closed };

// One read of what comes within `wait`.
Piece ReadPiece(int fd, Clock::duration wait, std::string& bytes) {
  const auto until = Clock::now() + wait;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    const int waiting = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (waiting < 0 && errno == EINTR) continue;
    if (waiting < 0) return Piece::Closed;
    if (waiting == 0) return Piece::Quiet;
    char buffer[65536];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // 0: the other end has closed; EIO: a pty's other side has gone.
    if (count <= 0) return Piece::Closed;
    bytes.assign(buffer, static_cast<std::size_t>(count));
    return Piece::Bytes;
  }
}

}  // namespace

std::string ReadUntilQuiet(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::string bytes, piece;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (ReadPiece(fd, std::min<Clock::duration>(quiet, deadline - now), piece) != Piece::Bytes) break;
    bytes += piece;
  }
  return bytes;
}

bool ReadUntil(int fd, Clock::time_point deadline, const std::function<bool(std::string_view piece)>& take) {
  std::string piece;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    const Piece got = ReadPiece(fd, deadline - now, piece);
    if (got == Piece::Closed) return false;
    if (got == Piece::Bytes && take(piece)) return true;
  }
  return false;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace vexo::testing
