// A new letter under a side name of its own beside the name it is meant for
// (SideFiles.h), written whole and synced only when something was written since
// the last sync; until it is moved to its name, closing it removes it. What the
// disk's ReplacementFile and the door's LetterDirectoryFiles both stand on.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile() { Discard(); }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Each returns 0 or the errno of what failed.
  // A fresh file beside `name`; nothing is left of a failed one.
  int Create(const std::string& name);
  int Append(std::string_view bytes);
  int Sync();
  // Renames it to `name`; from then on it stays where it is when closed.
  int MoveTo(const std::string& name);
  // Closes it: removed unless moved.
  int Close();
  void Discard() { (void)Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  bool moved() const { return moved_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
  bool moved_ = false;
  bool synced_ = false;
};

}  // namespace vexo
