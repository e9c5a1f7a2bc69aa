// The drop file from the file system: read whole, then parsed. What cannot be
// read gives the same kind of one-line report as what does not parse.
#pragma once

#include <string>

#include "bbs/DropFile.h"

namespace vexo {

// Larger than any drop file a BBS writes; a bigger file is refused unread.
inline constexpr std::size_t kLargestDropFile = 64 * 1024;

DropFileResult ReadDropFile(const std::string& path);

}  // namespace vexo
