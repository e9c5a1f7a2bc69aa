// The files of a door: each caller's letter is written and reviewed in a hidden
// directory of its own in the sysop's letters directory (LetterDrafts.h), and
// only when the caller confirms it (the console closes it then) does that
// directory take its name, whole and synced: the date, the time and the
// caller's alias. In the port's words, the name is that directory's
// VEXONODE.TXT, which held nothing before, and Close places the file. A letter
// refused, or left by a hang-up or the time running out, goes without a trace;
// a confirmed one that cannot be placed stays in its hidden directory, and
// Kept() names it for the sysop. The letter placed is the LetterPlace's, the
// sysop's letters directory the directory the letters are found in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bbs/LetterDirectory.h"
#include "console/FileSystem.h"
#include "platform/files/LetterPlace.h"
#include "platform/files/StagedFile.h"

namespace vexo {

// The local time now.
LetterTime LocalTimeNow();

class LetterDirectoryFiles final : public FileSystem, public LetterPlace {
 public:
  LetterDirectoryFiles(std::string letters, std::string alias, std::function<LetterTime()> now = LocalTimeNow)
      : letters_(std::move(letters)), alias_(std::move(alias)), now_(std::move(now)) {}
  ~LetterDirectoryFiles() override { Abandon(); }
  LetterDirectoryFiles(const LetterDirectoryFiles&) = delete;
  LetterDirectoryFiles& operator=(const LetterDirectoryFiles&) = delete;

  // A new letter in a hidden directory of its own.
  int Create(const std::string& name) override;
  int Append(std::string_view bytes) override;
  // Syncs it, still hidden.
  int Commit() override;
  // Confirms a letter committed and gives its directory its name.
  int Close() override;
  // Each removes it: the letter is never placed before Close.
  int Withdraw() override;
  void Abandon() override;
  bool IsOpen() const override { return file_.IsOpen(); }

  // The path of a confirmed letter that Close could not place; empty when none.
  const std::string& Kept() const { return kept_; }

  std::string KeptLetter() const override { return placed_; }
  std::string LettersDirectory() const override { return AbsolutePath(letters_); }

 private:
  std::string letters_;
  std::string alias_;
  std::function<LetterTime()> now_;
  StagedFile file_;
  std::string name_;
  // The hidden directory the letter is in until it is placed.
  std::string draft_;
  bool committed_ = false;
  std::string kept_;
  // The letter placed last, as an absolute path.
  std::string placed_;
};

}  // namespace vexo
