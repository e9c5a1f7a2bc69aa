#include "platform/files/DiskFileSystem.h"

#include "platform/files/SideFiles.h"

namespace vexo {

int DiskFileSystem::Close() {
  // A file never placed goes at Close, and the name keeps what it held.
  const bool placed = file_.IsPlaced();
  const int error = file_.Close();
  if (error == 0 && placed) kept_ = path_;
  return error;
}

std::string DiskFileSystem::LettersDirectory() const {
  return DirectoryOf(path_.empty() ? AbsolutePath(".") : path_);
}

}  // namespace vexo
