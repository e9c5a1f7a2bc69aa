#include "platform/door/LetterDirectoryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/files/SideFiles.h"

namespace vexo {
namespace {

// More callers in one second than any BBS has lines.
constexpr int kMostAttempts = 1000;

}  // namespace

LetterTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int LetterDirectoryFiles::Create(const std::string& name) {
  Abandon();
  const std::string base = BaseOf(name);
  RemoveStrays(letters_, base);
  std::string hidden;
  const int fd = CreateBeside(letters_ + "/" + base, TemporaryRole::NewLetter, hidden);
  if (fd < 0) return errno;
  fd_ = fd;
  name_ = base;
  hidden_ = std::move(hidden);
  synced_ = false;
  return 0;
}

int LetterDirectoryFiles::Append(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  if (!bytes.empty()) synced_ = false;
  return WriteWhole(fd_, bytes);
}

int LetterDirectoryFiles::Commit() {
  if (fd_ < 0) return EBADF;
  if (synced_) return 0;
  if (const int error = SyncFile(fd_); error != 0) return error;
  synced_ = true;
  return 0;
}

int LetterDirectoryFiles::Close() {
  if (fd_ < 0) return 0;
  int error = Commit();
  if (error == 0) error = Place();
  if (error != 0) {
    Abandon();
    return error;
  }
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0 ? 0 : errno;
}

// The directory is made by a mkdir of its own, so that two callers of one
// second never share one; the letter comes into it whole by one rename.
int LetterDirectoryFiles::Place() {
  const LetterTime when = now_();
  std::string directory;
  int error = EEXIST;
  for (int attempt = 1; attempt <= kMostAttempts && error == EEXIST; ++attempt) {
    directory = LetterDirectoryName(when, alias_, attempt);
    error = mkdir((letters_ + "/" + directory).c_str(), 0777) == 0 ? 0 : errno;
  }
  if (error != 0) return error;
  const std::string path = letters_ + "/" + directory;
  if (rename(hidden_.c_str(), (path + "/" + name_).c_str()) != 0) {
    error = errno;
    rmdir(path.c_str());
    return error;
  }
  hidden_.clear();
  // Both the letter's name and its directory's must survive a crash.
  error = SyncDirectory(path);
  if (error == 0) error = SyncDirectory(letters_);
  return error;
}

int LetterDirectoryFiles::Withdraw() {
  Abandon();
  return 0;
}

void LetterDirectoryFiles::Abandon() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  if (!hidden_.empty()) unlink(hidden_.c_str());
}

}  // namespace vexo
