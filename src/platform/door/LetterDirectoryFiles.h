// The files of a door: each caller's letter is written and reviewed under a
// hidden name in the sysop's letters directory, and only when the caller
// confirms it (the console closes it then) moves, whole and synced, into a
// directory of its own there, named by the date, the time and the caller's
// alias. In the port's words, the name is that directory's VEXONODE.TXT, which
// held nothing before, and Close places the file. A letter refused, or left by
// a hang-up or the time running out, goes without a trace: no letter and no
// directory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bbs/LetterDirectory.h"
#include "console/FileSystem.h"
#include "platform/files/StagedFile.h"

namespace vexo {

// The local time now.
LetterTime LocalTimeNow();

class LetterDirectoryFiles final : public FileSystem {
 public:
  LetterDirectoryFiles(std::string letters, std::string alias, std::function<LetterTime()> now = LocalTimeNow)
      : letters_(std::move(letters)), alias_(std::move(alias)), now_(std::move(now)) {}
  ~LetterDirectoryFiles() override { Abandon(); }
  LetterDirectoryFiles(const LetterDirectoryFiles&) = delete;
  LetterDirectoryFiles& operator=(const LetterDirectoryFiles&) = delete;

  // A new letter under its hidden name.
  int Create(const std::string& name) override;
  int Append(std::string_view bytes) override;
  // Syncs it, still hidden.
  int Commit() override;
  // Puts a letter committed in a directory of its own, made now.
  int Close() override;
  // Each removes it: the letter is never placed before Close.
  int Withdraw() override;
  void Abandon() override;
  bool IsOpen() const override { return file_.IsOpen(); }

 private:
  int Place();

  std::string letters_;
  std::string alias_;
  std::function<LetterTime()> now_;
  StagedFile file_;
  std::string name_;
  bool committed_ = false;
};

}  // namespace vexo
