#include "platform/charsets/LetterBytes.h"

#include "platform/charsets/CodePage437.h"

namespace vexo {

std::string LetterTextAsUtf8(std::string_view cp437) {
  std::string utf8;
  utf8.reserve(cp437.size());
  for (const char character : cp437) {
    const auto byte = static_cast<std::uint8_t>(character);
    // Below 128 a byte is its ASCII character, or a control such as the line end.
    if (byte < 0x80)
      utf8 += character;
    else
      AppendCp437AsUtf8(utf8, byte);
  }
  return utf8;
}

std::unique_ptr<FileSystem> LetterFilesIn(LetterCharset charset, std::unique_ptr<FileSystem> files) {
  if (charset == LetterCharset::Utf8) return std::make_unique<Utf8LetterFiles>(std::move(files));
  return files;
}

}  // namespace vexo
