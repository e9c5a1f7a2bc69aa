#include "platform/door/DropFileReading.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "options/Quoting.h"

namespace vexo {
namespace {

DropFileResult Refuse(const std::string& path, const std::string& why) {
  return {std::nullopt, Escaped(path) + ": " + why};
}

}  // namespace

DropFileResult ReadDropFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return Refuse(path, error.message());
  // A pipe or a device could keep the door waiting before the caller sees a thing.
  if (std::filesystem::is_directory(status)) return Refuse(path, "is a directory, not a drop file");
  if (!std::filesystem::is_regular_file(status)) return Refuse(path, "is not a regular file");

  errno = 0;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    const int reason = errno;
    return Refuse(path, reason != 0 ? std::generic_category().message(reason) : "cannot be opened");
  }
  std::string contents;
  contents.resize(kLargestDropFile + 1);
  stream.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (stream.bad()) return Refuse(path, "cannot be read");
  contents.resize(static_cast<std::size_t>(stream.gcount()));
  if (contents.size() > kLargestDropFile)
    return Refuse(path,
                  "is larger than a drop file (" + std::to_string(kLargestDropFile) + " bytes at most)");
  return ParseDropFile(path, contents);
}

}  // namespace vexo
