#include "platform/process/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vexo {

Trace::~Trace() {
  if (fd_ >= 0) close(fd_);
}

std::string Trace::Open(const std::string& path, Clock& clock) {
  // Nothing but a plain file is opened at all: a device or a pipe could block,
  // or be the terminal the screen is on.
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return S_ISLNK(status.st_mode) ? "is a symbolic link" : "is not a plain file";
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  // What took the name's place meanwhile is checked again.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || isatty(fd) == 1) {
    close(fd);
    return "is not a plain file";
  }
  fd_ = fd;
  clock_ = &clock;
  start_ = clock.Now();
  return {};
}

void Trace::Write(std::string_view room, std::string_view text) {
  const double seconds = std::chrono::duration<double>(clock_->Now() - start_).count();
  char time[32];
  std::snprintf(time, sizeof time, "%9.3f ", seconds);
  std::string line = time;
  line.append(room);
  line += ": ";
  line.append(text);
  line += '\n';
  // Written at once, so that a run cut short leaves all it said. A trace that
  // cannot be written is not worth ending the run for.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t written = write(fd_, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char signedByte : bytes) {
    const auto byte = static_cast<unsigned char>(signedByte);
    if (byte == 0x1B) {
      text += "\\e";
    } else if (byte == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    }
  }
  return text;
}

}  // namespace vexo
