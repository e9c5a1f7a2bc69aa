#include "platform/files/DiskFileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace vexo {

int DiskFileSystem::Delete(const std::string& name) {
  // A directory is not a file to delete, even an empty one, nor is one a link leads to.
  struct stat status {};
  if (stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return EISDIR;
  errno = 0;
  return std::remove(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace vexo
