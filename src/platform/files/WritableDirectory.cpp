#include "platform/files/WritableDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexo {

std::string WritableDirectoryProblem(const std::string& directory) {
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return "not a directory";
  if (access(directory.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace vexo
