// The console's files on the OS's file system: the output file as a
// ReplacementFile, so that its name never shows a part of it.
#pragma once

#include <string>
#include <string_view>

#include "console/FileSystem.h"
#include "platform/files/ReplacementFile.h"

namespace vexo {

class DiskFileSystem final : public FileSystem {
 public:
  int Create(const std::string& name) override { return file_.Open(name); }
  int Append(std::string_view bytes) override { return file_.Write(bytes); }
  int Commit() override { return file_.Commit(); }
  int Close() override { return file_.Close(); }
  int Withdraw() override { return file_.Withdraw(); }
  void Abandon() override { file_.Abandon(); }
  bool IsOpen() const override { return file_.IsOpen(); }

 private:
  ReplacementFile file_;
};

}  // namespace vexo
