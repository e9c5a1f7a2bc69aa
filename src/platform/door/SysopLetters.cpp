#include "platform/door/SysopLetters.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "options/Quoting.h"
#include "platform/files/SideFiles.h"
#include "platform/files/WritableDirectory.h"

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
  } else {
    why = WritableDirectoryProblem(letters);
  }
  return why.empty() ? why : "--letters: " + Escaped(letters) + ": " + why;
}

}  // namespace vexo
