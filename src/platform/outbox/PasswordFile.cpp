#include "platform/outbox/PasswordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "netmail/NetmailOptions.h"

namespace vexo {
namespace {

// More than any first line of a password file holds.
constexpr std::size_t kMostRead = 4096;

}  // namespace

PasswordReading ReadPasswordFile(const std::string& path) {
  PasswordReading reading;
  // Never waits on a pipe or a device of that name.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reading.problem = std::strerror(errno);
    return reading;
  }
  struct stat status {};
  std::string text;
  if (fstat(fd, &status) != 0) {
    reading.problem = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    reading.problem = "not a regular file";
  } else if ((status.st_mode & (S_IROTH | S_IWOTH)) != 0) {
    reading.problem = "other users may read or change it (chmod o-rw)";
  } else {
    char buffer[kMostRead];
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (count < 0)
      reading.problem = std::strerror(errno);
    else
      text.assign(buffer, static_cast<std::size_t>(count));
  }
  close(fd);
  if (!reading.problem.empty()) return reading;
  text = text.substr(0, text.find('\n'));
  if (text.ends_with('\r')) text.pop_back();
  if (const std::string problem = PacketPasswordProblem(text); !problem.empty()) {
    reading.problem = "the password on its first line: " + problem;
    return reading;
  }
  reading.password = std::move(text);
  return reading;
}

}  // namespace vexo
