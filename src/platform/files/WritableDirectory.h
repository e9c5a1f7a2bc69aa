// Whether a directory named on the command line can take the files this
// program makes in it, asked before anything is shown.
#pragma once

#include <string>

namespace vexo {

// Why `directory` is not a directory that may be written in ("not a
// directory", or the system's word for what failed), or "".
std::string WritableDirectoryProblem(const std::string& directory);

}  // namespace vexo
