// The third port, beside the display and the keyboard: the file system with a
// current directory, as the console's file operations need it. Each call
// returns 0 or the OS's error number, which the console turns into its fatal
// report.
//
// One output file at a time, in one order: Create, then Append and Commit as
// often as needed, then one of Close, Withdraw or Abandon (a Create while a file
// is open abandons that one). The name never shows a part of a file: until the
// file is placed under it, it holds what it held before Create; from then on it
// holds the file. Where the name is decides when the file is placed:
// - a name in a directory that stands (the disk's, DiskFileSystem): at the first
//   Commit, replacing what the name held;
// - a name in a directory of its own, made for the file when it is placed (a
//   door's letters, LetterDirectoryFiles): at Close, so that only a letter kept
//   is ever seen; such a name held nothing before.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a new, empty output file for the name, not yet placed; a failed
  // Create leaves nothing behind.
  virtual int Create(const std::string& name) = 0;
  // Adds the bytes to the file; once it is placed, the name shows them too.
  virtual int Append(std::string_view bytes) = 0;
  // Hands everything appended so far to the disk, so that a crash keeps it;
  // the first Commit places the file where the name's directory stands.
  virtual int Commit() = 0;
  // Closes and keeps the file: a file committed is placed now if it is not yet
  // and stays under the name, and what it replaced is let go; a file never
  // committed is removed, and the name keeps what it held.
  virtual int Close() = 0;
  // Closes and gives the name back what it held before Create: the older file,
  // or nothing. A name that meanwhile holds somebody else's file is left to it.
  virtual int Withdraw() = 0;
  // Closes without a word, as an end that is not the program's own does: a file
  // placed stays; one not yet placed goes, and the name keeps what it held.
  virtual void Abandon() = 0;
  virtual bool IsOpen() const = 0;
};

}  // namespace vexo
