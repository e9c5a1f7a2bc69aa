#include "console/platform/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace vexo {
namespace {

std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// What stands under the name decides the new file's mode, or refuses it: a
// regular file gives its mode, nothing or a link leaves the usual 0666 less the
// umask to the system (keep stays false), and anything else (a directory, a pipe,
// a device) is never replaced nor opened.
int ModeFor(const std::string& name, bool& keep, mode_t& mode) {
  keep = false;
  struct stat status {};
  if (lstat(name.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(status.st_mode)) return 0;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return EPERM;
  // A file the user may not write stays as it is, as when it was written in place.
  if (access(name.c_str(), W_OK) != 0) return errno;
  keep = true;
  mode = status.st_mode & 07777;
  return 0;
}

// A name nobody can guess beside the wanted one, created exclusively; the system
// applies the umask to 0666 itself.
int CreateBeside(const std::string& pattern, std::string& created) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = pattern;
    for (int letter = 0; letter < 8; ++letter) created += kLetters[entropy() % (sizeof kLetters - 1)];
    const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  close(fd);
  return result;
}

}  // namespace

int ReplacementFile::Open(const std::string& name) {
  Abandon();
  bool keepMode = false;
  mode_t mode = 0;
  if (const int refused = ModeFor(name, keepMode, mode); refused != 0) return refused;
  std::string temporary;
  const int fd = CreateBeside(DirectoryOf(name) + "/." + BaseOf(name) + ".", temporary);
  if (fd < 0) return errno;
  temporary_ = std::move(temporary);
  fd_ = fd;
  name_ = name;
  placed_ = false;
  synced_ = false;
  if (keepMode && fchmod(fd_, mode) != 0) {
    const int error = errno;
    Abandon();
    return error;
  }
  return 0;
}

int ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  if (!bytes.empty()) synced_ = false;
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int ReplacementFile::Commit() {
  if (fd_ < 0) return EBADF;
  if (synced_) return 0;
  if (fsync(fd_) != 0) return errno;
  if (placed_) {
    synced_ = true;
    return 0;
  }
  if (rename(temporary_.c_str(), name_.c_str()) != 0) return errno;
  placed_ = true;
  synced_ = true;
  // The rename itself must survive a crash too.
  return SyncDirectory(DirectoryOf(name_));
}

int ReplacementFile::Close() {
  if (fd_ < 0) return 0;
  if (!placed_) {
    Abandon();
    return 0;
  }
  const int fd = fd_;
  fd_ = -1;
  return close(fd) == 0 ? 0 : errno;
}

void ReplacementFile::Abandon() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  if (!placed_) unlink(temporary_.c_str());
}

}  // namespace vexo
