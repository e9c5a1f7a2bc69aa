// Where a file system keeps the letters, for what is done with one after it
// was kept: the packet written beside it, the operator's command run on it.
#pragma once

#include <string>

namespace vexo {

class LetterPlace {
 public:
  virtual ~LetterPlace() = default;
  // The letter closed last and kept, as an absolute path; empty while none is.
  virtual std::string KeptLetter() const = 0;
  // The directory the operator finds the letters in.
  virtual std::string LettersDirectory() const = 0;
};

// The path from the root, for a program that runs elsewhere; a path that
// cannot be made so (no working directory) stays as it is.
std::string AbsolutePath(const std::string& path);

}  // namespace vexo
