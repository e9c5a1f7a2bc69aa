#include "platform/door/SysopLetters.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "options/Quoting.h"
#include "platform/files/SideFiles.h"

namespace vexo {

std::string PrepareLetters(const std::string& letters) {
  std::string why;
  struct stat status {};
  // Another door of the same moment may make it first.
  if (stat(letters.c_str(), &status) != 0 && errno == ENOENT && mkdir(letters.c_str(), kLettersMode) != 0 &&
      errno != EEXIST) {
    const int error = errno;
    why = std::strerror(error);
    if (error == ENOENT) why += " (" + Escaped(DirectoryOf(letters)) + " must be there)";
  } else if (stat(letters.c_str(), &status) != 0)
    why = std::strerror(errno);
  else if (!S_ISDIR(status.st_mode))
    why = "not a directory";
  else if (access(letters.c_str(), W_OK | X_OK) != 0)
    why = std::strerror(errno);
  return why.empty() ? why : "--letters: " + Escaped(letters) + ": " + why;
}

}  // namespace vexo
