#include "platform/door/LetterDirectoryFiles.h"

#include <unistd.h>

#include <ctime>

#include "platform/door/LetterDrafts.h"
#include "platform/files/SideFiles.h"

namespace vexo {

LetterTime LocalTimeNow() { return LocalLetterTime(std::time(nullptr)); }

int LetterDirectoryFiles::Create(const std::string& name) {
  Abandon();
  const std::string base = BaseOf(name);
  RemoveStrays(letters_, base);
  SettleDrafts(letters_, base);
  std::string draft;
  if (const int error = MakeDirectoryBeside(letters_ + "/" + base, AliasForFileName(alias_), draft);
      error != 0)
    return error;
  if (const int error = file_.Create(draft + "/" + base); error != 0) {
    rmdir(draft.c_str());
    return error;
  }
  name_ = base;
  draft_ = std::move(draft);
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
  // Confirmed once it has its name in its hidden directory: from then on no
  // end loses it (LetterDrafts.h).
  int error = Commit();
  if (error == 0) error = file_.MoveTo(draft_ + "/" + name_);
  if (error != 0) {
    Abandon();
    return error;
  }
  std::string placed;
  error = SyncDirectory(draft_);
  if (error == 0) error = PlaceLetterDirectory(letters_, draft_, now_(), AliasForFileName(alias_), placed);
  if (error != 0)
    kept_ = draft_ + "/" + name_;
  else
    placed_ = AbsolutePath(letters_ + "/" + placed + "/" + name_);
  draft_.clear();
  const int closed = file_.Close();
  return error != 0 ? error : closed;
}

int LetterDirectoryFiles::Withdraw() {
  Abandon();
  return 0;
}

void LetterDirectoryFiles::Abandon() {
  file_.Discard();
  if (!draft_.empty()) RemoveDraft(draft_, name_);
  draft_.clear();
}

}  // namespace vexo
