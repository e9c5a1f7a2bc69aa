// The output file as the OS keeps it: written under a fresh name beside the one
// asked for and renamed over it once whole, so that the name never shows a part
// of a letter, and a link, pipe or device of that name is never written through.
// What it replaced is kept beside it until the file is closed, so that it can be
// given back. The side names say which process made them (TemporaryName.h); each
// Open removes those that a run that has ended left behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/StagedFile.h"

namespace vexo {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile() { Abandon(); }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Each returns 0 or the errno of what failed; a failed Open leaves nothing behind.
  int Open(const std::string& name);
  int Write(std::string_view bytes);
  // Syncs the bytes; the first time, also puts the file in place of the name.
  int Commit();
  // Closes; a file not yet in place is removed, and what it replaced is let go.
  int Close();
  // Closes and gives the name back what it held before Open: the older file, or
  // nothing. A name that meanwhile holds somebody else's file is left to it.
  int Withdraw();
  // Closes without a word; a file not yet in place is removed, the old one stays;
  // a file in place stays.
  void Abandon();
  bool IsOpen() const { return file_.IsOpen(); }
  // True once the file stands under its name.
  bool IsPlaced() const { return file_.IsOpen() && file_.moved(); }

 private:
  int KeepOlder();
  void LetGoOfOlder();

  StagedFile file_;  // moved to the name once it is in place
  std::string name_;
  std::string kept_;  // the older file's side name, once it has been replaced
};

}  // namespace vexo
