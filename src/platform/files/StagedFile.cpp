#include "platform/files/StagedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/files/SideFiles.h"

namespace vexo {

int StagedFile::Create(const std::string& name) {
  Discard();
  std::string path;
  const int fd = CreateBeside(name, TemporaryRole::NewLetter, path);
  if (fd < 0) return errno;
  fd_ = fd;
  path_ = std::move(path);
  moved_ = false;
  synced_ = false;
  return 0;
}

int StagedFile::Append(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  if (!bytes.empty()) synced_ = false;
  return WriteWhole(fd_, bytes);
}

int StagedFile::Sync() {
  if (fd_ < 0) return EBADF;
  if (synced_) return 0;
  if (const int error = SyncFile(fd_); error != 0) return error;
  synced_ = true;
  return 0;
}

int StagedFile::MoveTo(const std::string& name) {
  if (fd_ < 0) return EBADF;
  if (rename(path_.c_str(), name.c_str()) != 0) return errno;
  path_ = name;
  moved_ = true;
  return 0;
}

int StagedFile::Close() {
  if (fd_ < 0) return 0;
  const int fd = fd_;
  fd_ = -1;
  if (!moved_) unlink(path_.c_str());
  return close(fd) == 0 ? 0 : errno;
}

}  // namespace vexo
