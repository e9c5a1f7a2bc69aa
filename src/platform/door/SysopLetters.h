// The sysop's letters directory, where each caller's letter directory goes:
// made when it is missing (its parent must be there), so that a README's example
// path works as written, and refused when it cannot take a caller's directory.
#pragma once

#include <string>

namespace vexo {

// A directory made here is the BBS user's own, mode 0750 less the umask: the
// letters hold the callers' names and phone numbers.
inline constexpr unsigned kLettersMode = 0750;

// Empty when the directory is there, made now or before, and may be written;
// otherwise the one line for stderr that says why not.
std::string PrepareLetters(const std::string& letters);

}  // namespace vexo
