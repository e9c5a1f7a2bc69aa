// The letter's side files: fresh names beside a name, each saying which process
// made it (TemporaryName.h), created exclusively; writing one whole and the
// syncs that make a rename last; and the removal of side files that runs which have ended left behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/TemporaryName.h"

namespace vexo {

// "." for a bare name, "/" for one in the root.
std::string DirectoryOf(const std::string& name);
std::string BaseOf(const std::string& name);

// A fresh side name beside `name` in that role, not yet taken as far as chance goes.
std::string SideName(const std::string& name, TemporaryRole role);

// A side name of its own beside `name`, created exclusively; the system applies
// the umask to 0666 itself. Returns the descriptor, or -1 with errno.
int CreateBeside(const std::string& name, TemporaryRole role, std::string& created);

// All of the bytes, through short writes and interruptions; 0 or the errno.
int WriteWhole(int fd, std::string_view bytes);

// Each returns 0 or the errno; a file system with nothing to sync answers 0.
int SyncDirectory(const std::string& directory);
int SyncFile(int fd);

// Removes the side files of `base` in the directory whose writers have ended;
// whatever cannot be shown to be one (another machine's, a name of a kind this
// program does not make) stays.
void RemoveStrays(const std::string& directory, const std::string& base);

}  // namespace vexo
