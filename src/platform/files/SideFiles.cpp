#include "platform/files/SideFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>

#include "platform/files/WriterIdentity.h"

namespace vexo {

std::string DirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

int WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string RandomLetters(int count) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string letters;
  for (int letter = 0; letter < count; ++letter) letters += kLetters[entropy() % (sizeof kLetters - 1)];
  return letters;
}

std::string SideName(const std::string& name, TemporaryRole role, std::string_view tag) {
  std::string unique = RandomLetters(6);
  if (!tag.empty()) unique.append("_").append(tag);
  return DirectoryOf(name) + "/" + TemporaryName(BaseOf(name), ThisWriter(), role, unique);
}

int CreateBeside(const std::string& name, TemporaryRole role, std::string& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = SideName(name, role);
    const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int MakeDirectoryBeside(const std::string& name, std::string_view tag, std::string& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = SideName(name, TemporaryRole::LetterDirectory, tag);
    if (mkdir(made.c_str(), 0777) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno == ENOTEMPTY ? EEXIST : errno;
  // A directory of our own making holds the name, and a rename may replace an
  // empty directory; a file moves onto a name that nothing holds by a link.
  struct stat status {};
  if (lstat(from.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) {
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    unlink(from.c_str());
    return 0;
  }
  if (mkdir(to.c_str(), 0700) != 0) return errno;
  if (rename(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  rmdir(to.c_str());
  return error;
}

int SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  close(fd);
  return result;
}

// A file system with nothing to sync answers EINVAL.
int SyncFile(int fd) { return fsync(fd) == 0 || errno == EINVAL ? 0 : errno; }

void RemoveStrays(const std::string& directory, const std::string& base) {
  DIR* entries = opendir(directory.c_str());
  if (entries == nullptr) return;
  const std::string prefix = TemporaryPrefix(base);
  while (const dirent* entry = readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const auto side = ReadTemporaryName(base, name);
    if (side && side->role != TemporaryRole::LetterDirectory &&
        IsStray(side->writer, ThisWriter(), LookAtProcess(side->writer.pid)))
      unlinkat(dirfd(entries), entry->d_name, 0);
  }
  closedir(entries);
}

}  // namespace vexo
