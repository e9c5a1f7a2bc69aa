// Any bytes under any drop file's name: either a record or one line that names
// the file, never both; the record's texts hold no control byte; and the letter
// directory named from its alias, or from the raw bytes, is one safe component.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bbs/DropFile.h"
#include "bbs/LetterDirectory.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireNoControls(const std::string& text) {
  for (const char c : text) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

void RequireSafeDirectory(std::string_view alias, int attempt) {
  const std::string name = vexo::LetterDirectoryName(vexo::LetterTime{2024, 1, 31, 23, 5, 9}, alias, attempt);
  constexpr std::string_view kAllowed = "0123456789-_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  Require(name.size() > 16 && name.size() < 64);
  for (const char c : name) Require(kAllowed.find(c) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::string_view kNames[] = {"door32.sys", "node1/DOOR.SYS", "DORINFO2.DEF", "dropfile.txt"};
  const std::string_view path = kNames[data[0] % 4];
  const std::string_view contents(reinterpret_cast<const char*>(data + 1), size - 1);

  const vexo::DropFileResult result = vexo::ParseDropFile(path, contents);
  RequireSafeDirectory(contents, data[0] / 4 % 5);
  if (!result.file) {
    Require(result.error.starts_with(std::string(path) + ": "));
    Require(result.error.find('\n') == std::string::npos && result.error.find('\r') == std::string::npos);
    return 0;
  }
  Require(result.error.empty());
  const vexo::DropFile& file = *result.file;
  for (const std::string* text :
       {&file.bbsName, &file.sysopName, &file.realName, &file.alias, &file.location})
    RequireNoControls(*text);
  Require(file.minutesLeft >= 0 && file.pageLength >= 0);
  Require(file.commType != vexo::CommType::Local || file.commHandle == -1);
  RequireSafeDirectory(file.alias, 1);
  return 0;
}
