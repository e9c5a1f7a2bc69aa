#include "platform/outbox/PacketFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/ReplacementFile.h"

namespace vexo {

int WritePacketFile(const std::string& path, std::string_view bytes) {
  ReplacementFile file;
  int error = file.Open(path);
  if (error == 0) error = file.Write(bytes);
  if (error == 0) error = file.Commit();
  if (error == 0) return file.Close();
  file.Abandon();
  return error;
}

int ReadPacketFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? EPERM : errno;
  struct stat status {};
  int error = fstat(fd, &status) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(status.st_mode)) error = EPERM;
  char buffer[65536];
  while (error == 0) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  close(fd);
  return error;
}

}  // namespace vexo
