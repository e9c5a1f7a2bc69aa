#include "platform/door/LetterDrafts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/files/SideFiles.h"
#include "platform/files/WriterIdentity.h"

namespace vexo {
namespace {

// Names of a second taken by something of the door's own making are few; a
// random name that is taken too is a planted one, and so is the next.
constexpr int kMostUniqueAttempts = 100;

// The entries of a directory opened without following a link.
std::vector<std::string> EntriesOf(int directory) {
  std::vector<std::string> names;
  DIR* entries = fdopendir(dup(directory));
  if (entries == nullptr) return names;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(entries);
  return names;
}

}  // namespace

LetterTime LocalLetterTime(long seconds) {
  const std::time_t when = seconds;
  std::tm local{};
  localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int PlaceLetterDirectory(const std::string& letters, const std::string& draft, const LetterTime& when,
                         std::string_view alias, std::string& placed) {
  int error = EEXIST;
  for (int attempt = 1; attempt <= kMostLetterAttempts + kMostUniqueAttempts && error == EEXIST; ++attempt) {
    placed = attempt <= kMostLetterAttempts ? LetterDirectoryName(when, alias, attempt)
                                            : UniqueLetterDirectoryName(when, alias, RandomLetters(6));
    error = RenameWithoutReplacing(draft, letters + "/" + placed);
  }
  if (error != 0) return error;
  // The directory's new name must survive a crash as its letter does.
  return SyncDirectory(letters);
}

void RemoveDraft(const std::string& draft, const std::string& letterName) {
  const int directory = open(draft.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory < 0) return;
  const std::string sidePrefix = TemporaryPrefix(letterName);
  for (const std::string& name : EntriesOf(directory))
    if (name == letterName || name.starts_with(sidePrefix)) unlinkat(directory, name.c_str(), 0);
  close(directory);
  rmdir(draft.c_str());
}

void SettleDrafts(const std::string& letters, const std::string& letterName) {
  const int directory = open(letters.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return;
  for (const std::string& name : EntriesOf(directory)) {
    const auto draft = ReadTemporaryName(letterName, name);
    if (!draft || draft->role != TemporaryRole::LetterDirectory ||
        !IsStray(draft->writer, ThisWriter(), LookAtProcess(draft->writer.pid)))
      continue;
    struct stat status {};
    if (fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode))
      continue;
    const std::string path = letters + "/" + name;
    struct stat letter {};
    const bool confirmed = lstat((path + "/" + letterName).c_str(), &letter) == 0 && S_ISREG(letter.st_mode);
    if (!confirmed) {
      RemoveDraft(path, letterName);
      continue;
    }
    // Confirmed when the letter took its name in there, which is the
    // directory's last change: the time its door would have named it by.
    const std::size_t aliasAt = draft->unique.find('_');
    const std::string alias = aliasAt == std::string::npos ? "" : draft->unique.substr(aliasAt + 1);
    std::string placed;
    (void)PlaceLetterDirectory(letters, path, LocalLetterTime(status.st_mtim.tv_sec), alias, placed);
  }
  close(directory);
}

}  // namespace vexo
