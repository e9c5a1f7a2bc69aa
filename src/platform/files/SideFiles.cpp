#include "platform/files/SideFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

std::string SideName(const std::string& name, TemporaryRole role) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string unique;
  for (int letter = 0; letter < 6; ++letter) unique += kLetters[entropy() % (sizeof kLetters - 1)];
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
    const auto writer = WriterOf(base, name);
    if (writer && IsStray(*writer, ThisWriter(), LookAtProcess(writer->pid)))
      unlinkat(dirfd(entries), entry->d_name, 0);
  }
  closedir(entries);
}

}  // namespace vexo
