// A caller's letter directory on its way: made under a hidden name that records
// the door writing it and the caller's alias (TemporaryName.h), it holds the
// letter under a side name until the caller confirms it, as VEXONODE.TXT from
// then on, and takes its own name whole by one rename. A door that was killed
// leaves its hidden directory behind: the next door removes one whose letter
// was never confirmed, and puts one whose letter was in place, as its own door
// would have.
#pragma once

#include <string>
#include <string_view>

#include "bbs/LetterDirectory.h"

namespace vexo {

// More callers in one second than any BBS has lines.
inline constexpr int kMostLetterAttempts = 1000;

// Renames the hidden directory to the first name of its second that is free
// (then to one with letters of its own), and syncs the letters directory.
// Returns 0 with the name taken, or the errno; the directory stays hidden then.
int PlaceLetterDirectory(const std::string& letters, const std::string& draft, const LetterTime& when,
                         std::string_view alias, std::string& placed);

// Removes the letter and its side files from a hidden directory, then the
// directory, which anything else in it keeps.
void RemoveDraft(const std::string& draft, const std::string& letterName);

// What doors that have ended left in the letters directory, settled as above;
// the hidden directories of doors still running, or that cannot be shown to
// have ended, stay.
void SettleDrafts(const std::string& letters, const std::string& letterName);

// The local time of a moment.
LetterTime LocalLetterTime(long seconds);

}  // namespace vexo
