/*
 * Puts the working directory before a relative path as text alone, without looking at the file.
 */
#include "platform/files/LetterPlace.h"

#include <unistd.h>

#include <climits>

namespace vexo {

std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  char directory[PATH_MAX];
  if (getcwd(directory, sizeof directory) == nullptr) return path;
  std::string absolute = directory;
  // Only the root ends in a slash already: "./a" there gives "/a".
  if (!absolute.ends_with('/')) absolute += '/';
  return absolute + (path.starts_with("./") ? path.substr(2) : path);
}

}  // namespace vexo
