// The console's files on the OS's file system: the output file as a
// ReplacementFile, so that its name never shows a part of it; the letter kept
// is where the name says.
#pragma once

#include <string>
#include <string_view>

#include "console/FileSystem.h"
#include "platform/files/LetterPlace.h"
#include "platform/files/ReplacementFile.h"

namespace vexo {

class DiskFileSystem final : public FileSystem, public LetterPlace {
 public:
  int Create(const std::string& name) override {
    // Where the name is now: the letter stays there whatever directory a later
    // program starts in.
    path_ = AbsolutePath(name);
    return file_.Open(name);
  }
  int Append(std::string_view bytes) override { return file_.Write(bytes); }
  int Commit() override { return file_.Commit(); }
  int Close() override;
  int Withdraw() override { return file_.Withdraw(); }
  void Abandon() override { file_.Abandon(); }
  bool IsOpen() const override { return file_.IsOpen(); }

  std::string KeptLetter() const override { return kept_; }
  std::string LettersDirectory() const override;

 private:
  ReplacementFile file_;
  std::string path_;
  std::string kept_;
};

}  // namespace vexo
