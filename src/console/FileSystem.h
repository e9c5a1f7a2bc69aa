// The third port, beside the display and the keyboard: the file system with a
// current directory, as the console's file operations need it. One output file
// is open at a time. Each call returns 0 or the OS's error number, which the
// console turns into its fatal report.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a new, empty output file for the name. Until the first Commit the name
  // keeps what it held before; a failed Create leaves nothing behind.
  virtual int Create(const std::string& name) = 0;
  virtual int Append(std::string_view bytes) = 0;
  // Hands everything appended to the disk, under the file's name.
  virtual int Commit() = 0;
  // Closes; a file never committed is removed, and what it replaced is let go.
  virtual int Close() = 0;
  // Closes and gives the name back what it held before Create: the older file,
  // or nothing. A name that meanwhile holds somebody else's file is left to it.
  virtual int Withdraw() = 0;
  // Closes without a word: a file never committed goes, the older one stays; a
  // committed one stays.
  virtual void Abandon() = 0;
  virtual bool IsOpen() const = 0;
};

}  // namespace vexo
