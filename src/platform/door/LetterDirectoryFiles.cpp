#include "platform/door/LetterDirectoryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  if (const int error = file_.Create(letters_ + "/" + base); error != 0) return error;
  name_ = base;
  committed_ = false;
  return 0;
}

int LetterDirectoryFiles::Append(std::string_view bytes) { return file_.Append(bytes); }

int LetterDirectoryFiles::Commit() {
  const int error = file_.Sync();
  if (error == 0) committed_ = true;
  return error;
}

int LetterDirectoryFiles::Close() {
  if (!file_.IsOpen()) return 0;
  if (!committed_) {
    Abandon();
    return 0;
  }
  int error = Commit();
  if (error == 0) error = Place();
  if (error != 0) {
    Abandon();
    return error;
  }
  return file_.Close();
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
  if (const int moved = file_.MoveTo(path + "/" + name_); moved != 0) {
    rmdir(path.c_str());
    return moved;
  }
  // Both the letter's name and its directory's must survive a crash.
  error = SyncDirectory(path);
  if (error == 0) error = SyncDirectory(letters_);
  return error;
}

int LetterDirectoryFiles::Withdraw() {
  Abandon();
  return 0;
}

void LetterDirectoryFiles::Abandon() { file_.Discard(); }

}  // namespace vexo
