// Where a door caller's letter goes: a directory of its own under the sysop's
// letters directory, named by the date, the time and the caller's alias, so that
// no caller's letter replaces another's. Pure: the caller creates the directory,
// and where the name is taken already asks again with the next attempt, or at
// last for a name with letters of its own.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

struct LetterTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The alias as a piece of a file name: ASCII letters, digits and underscores,
// never empty. Letters with accents (code page 437 as the BBS writes it, or
// UTF-8) lose them, everything else becomes one underscore between words.
std::string AliasForFileName(std::string_view alias);

// "20240131-235959-Pat_Example", then "20240131-235959-Pat_Example-2" for the
// second attempt, and so on: one path component, sorted by time.
std::string LetterDirectoryName(const LetterTime& when, std::string_view alias, int attempt = 1);

// "20240131-235959-Pat_Example-Xq3T9z" for the unique letters "Xq3T9z": a name
// of the door's own making, where every attempt of that second is taken.
std::string UniqueLetterDirectoryName(const LetterTime& when, std::string_view alias,
                                      std::string_view unique);

}  // namespace vexo
