#include "platform/files/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/SideFiles.h"

namespace vexo {
namespace {

// What stands under the name decides the new file's owner and mode, or refuses
// it: a regular file gives them (older is true), nothing or a link leaves the
// usual 0666 less the umask to the system, and anything else (a directory, a
// pipe, a device) is never replaced nor opened.
int LookAtOlder(const std::string& name, bool& older, struct stat& status) {
  older = false;
  if (lstat(name.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(status.st_mode)) return 0;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return EPERM;
  // A file the user may not write stays as it is, as when it was written in place.
  if (access(name.c_str(), W_OK) != 0) return errno;
  older = true;
  return 0;
}

// The older file's owner and group where this process may give them (root may
// give both, others at most a group of their own), then `modeBits` of its mode.
int TakeOver(int fd, const struct stat& older, mode_t modeBits) {
  if (fchown(fd, older.st_uid, older.st_gid) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), older.st_gid);
  return fchmod(fd, older.st_mode & modeBits) == 0 ? 0 : errno;
}

int CopyAll(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(from, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = write(to, buffer + done, static_cast<std::size_t>(count - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return errno;
      if (written == 0) return ENOSPC;
      done += written;
    }
  }
}

// For a file system without hard links: a copy with the older file's content,
// owner and mode.
int CopyBeside(const std::string& name, std::string& copy) {
  const int from = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (from < 0) return errno;
  struct stat older {};
  int error = fstat(from, &older) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(older.st_mode)) error = EPERM;
  const int to = error == 0 ? CreateBeside(name, TemporaryRole::OlderLetter, copy) : -1;
  if (error == 0 && to < 0) error = errno;
  if (error == 0) error = CopyAll(from, to);
  if (error == 0) error = TakeOver(to, older, 07777);
  if (error == 0) error = SyncFile(to);
  close(from);
  if (to >= 0 && close(to) != 0 && error == 0) error = errno;
  if (error != 0 && to >= 0) unlink(copy.c_str());
  if (error != 0) copy.clear();
  return error;
}

}  // namespace

int ReplacementFile::Open(const std::string& name) {
  Abandon();
  bool older = false;
  struct stat status {};
  if (const int refused = LookAtOlder(name, older, status); refused != 0) return refused;
  RemoveStrays(DirectoryOf(name), BaseOf(name));
  if (const int error = file_.Create(name); error != 0) return error;
  name_ = name;
  kept_.clear();
  // Only the permission bits: a letter is never set-user-id, set-group-id or sticky.
  if (older) {
    if (const int error = TakeOver(file_.fd(), status, 0777); error != 0) {
      Abandon();
      return error;
    }
  }
  return 0;
}

int ReplacementFile::Write(std::string_view bytes) { return file_.Append(bytes); }

int ReplacementFile::Commit() {
  if (const int error = file_.Sync(); error != 0) return error;
  if (file_.moved()) return 0;
  if (const int error = KeepOlder(); error != 0) return error;
  if (const int error = file_.MoveTo(name_); error != 0) {
    LetGoOfOlder();
    return error;
  }
  // The rename itself must survive a crash too.
  return SyncDirectory(DirectoryOf(name_));
}

// A second name for what the rename is about to replace: the older letter (or a
// link of that name) stays whole on disk whatever moment the run ends at.
int ReplacementFile::KeepOlder() {
  struct stat status {};
  if (lstat(name_.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return 0;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    kept_ = SideName(name_, TemporaryRole::OlderLetter);
    error = linkat(AT_FDCWD, name_.c_str(), AT_FDCWD, kept_.c_str(), 0) == 0 ? 0 : errno;
  }
  if (error == 0) return 0;
  kept_.clear();
  if (error == ENOENT) return 0;
  // A link that cannot be linked is not the letter; it goes as it always went.
  if (S_ISLNK(status.st_mode)) return 0;
  return CopyBeside(name_, kept_);
}

void ReplacementFile::LetGoOfOlder() {
  if (kept_.empty()) return;
  unlink(kept_.c_str());
  kept_.clear();
}

int ReplacementFile::Close() {
  if (!file_.IsOpen()) return 0;
  if (!file_.moved()) {
    Abandon();
    return 0;
  }
  LetGoOfOlder();
  return file_.Close();
}

int ReplacementFile::Withdraw() {
  if (!file_.IsOpen()) return 0;
  if (!file_.moved()) {
    Abandon();
    return 0;
  }
  struct stat ours {};
  const bool known = fstat(file_.fd(), &ours) == 0;
  (void)file_.Close();
  struct stat standing {};
  const bool nameFree = lstat(name_.c_str(), &standing) != 0 && errno == ENOENT;
  const bool standsThere =
      !nameFree && known && standing.st_dev == ours.st_dev && standing.st_ino == ours.st_ino;
  if (!nameFree && !standsThere) {
    LetGoOfOlder();
    return 0;
  }
  int error = 0;
  if (!kept_.empty()) {
    if (rename(kept_.c_str(), name_.c_str()) == 0)
      kept_.clear();
    else
      error = errno;
    LetGoOfOlder();
  } else if (standsThere && unlink(name_.c_str()) != 0 && errno != ENOENT) {
    error = errno;
  }
  return error != 0 ? error : SyncDirectory(DirectoryOf(name_));
}

void ReplacementFile::Abandon() {
  file_.Discard();
  LetGoOfOlder();
}

}  // namespace vexo
