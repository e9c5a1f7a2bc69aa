#include "platform/outbox/OutboxLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files/SideFiles.h"

namespace vexo {

std::string LogLine(const std::tm& local, long pid, std::string_view message) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line = std::string(stamp) + " vexonode[" + std::to_string(pid) + "]: ";
  for (const char c : message) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  line += '\n';
  return line;
}

int OutboxLog::Open() const {
  return open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool OutboxLog::Write(std::string_view message) const {
  const int fd = Open();
  if (fd < 0) return false;
  const bool written = WriteLogLine(fd, getpid(), message);
  return close(fd) == 0 && written;
}

bool WriteLogLine(int fd, long pid, std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // One write, so that the lines of callers who share the log never mix.
  return WriteWhole(fd, LogLine(local, pid, message)) == 0;
}

}  // namespace vexo
