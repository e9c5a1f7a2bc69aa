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

// A fresh side name beside `name` in that role, not yet taken as far as chance
// goes; `tag` (letters, digits and underscores) follows its random part.
std::string SideName(const std::string& name, TemporaryRole role, std::string_view tag = {});

// Letters and digits drawn from the system's entropy.
std::string RandomLetters(int count);

// A side name of its own beside `name`, created exclusively; the system applies
// the umask to 0666 itself. Returns the descriptor, or -1 with errno.
int CreateBeside(const std::string& name, TemporaryRole role, std::string& created);

// A side directory of its own beside `name`, made exclusively with the umask
// applied to 0777. Returns 0 or the errno.
int MakeDirectoryBeside(const std::string& name, std::string_view tag, std::string& made);

// Renames `from` to `to` unless `to` is there already (EEXIST then), whatever
// it is: an empty directory too, which a plain rename would replace. Where the
// file system cannot rename so, an empty directory made for it holds the name.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// All of the bytes, through short writes and interruptions; 0 or the errno.
int WriteWhole(int fd, std::string_view bytes);

// Each returns 0 or the errno; a file system with nothing to sync answers 0.
int SyncDirectory(const std::string& directory);
int SyncFile(int fd);

// Removes the side files of `base` (not its side directories) in the directory whose writers have ended;
// whatever cannot be shown to be one (another machine's, a name of a kind this
// program does not make) stays.
void RemoveStrays(const std::string& directory, const std::string& base);

}  // namespace vexo
