// The letter's bytes as the sysop chose them: the console writes its text in
// code page 437, as the PC did; a file system wrapped for UTF-8 turns each byte
// appended above 127 into the UTF-8 form of its glyph. ASCII, CR and LF stay
// as they are, so the letter's lines and its nodelist line are the same bytes
// either way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/FileSystem.h"
#include "options/PlatformOptions.h"

namespace vexo {

// The text of a code page 437 letter as UTF-8: bytes below 128 as they are.
std::string LetterTextAsUtf8(std::string_view cp437);

class Utf8LetterFiles final : public FileSystem {
 public:
  explicit Utf8LetterFiles(std::unique_ptr<FileSystem> files) : files_(std::move(files)) {}

  int Create(const std::string& name) override { return files_->Create(name); }
  int Append(std::string_view bytes) override { return files_->Append(LetterTextAsUtf8(bytes)); }
  int Commit() override { return files_->Commit(); }
  int Close() override { return files_->Close(); }
  int Withdraw() override { return files_->Withdraw(); }
  void Abandon() override { files_->Abandon(); }
  bool IsOpen() const override { return files_->IsOpen(); }

 private:
  std::unique_ptr<FileSystem> files_;
};

// The files as they are for code page 437, wrapped for UTF-8.
std::unique_ptr<FileSystem> LetterFilesIn(LetterCharset charset, std::unique_ptr<FileSystem> files);

}  // namespace vexo
