#include "platform/charsets/TextLines.h"

#include <cstdint>
#include <cstdio>

#include "platform/charsets/CodePage437.h"
#include "text/Utf8Decode.h"

namespace vexo {
namespace {

TextLine DecodeLine(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const Utf8Decoded decoded = DecodeUtf8(bytes);
    if (decoded.status != Utf8Decoded::Status::Complete)
      return {std::nullopt, "not text: bytes that are not UTF-8"};
    bytes.remove_prefix(decoded.length);
    const char32_t codePoint = decoded.codePoint;
    if (codePoint == U'\t') {
      text += '\t';
      continue;
    }
    if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0))
      return {std::nullopt, "not text: a control character"};
    const std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint);
    // The glyphs of bytes below 32 stand for controls in a text.
    if (!byte || *byte < 0x20 || *byte == 0x7F) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
      return {std::nullopt, std::string("a character code page 437 does not have (") + name + ")"};
    }
    text += static_cast<char>(*byte);
  }
  return {std::move(text), {}};
}

}  // namespace

std::vector<TextLine> DecodeTextLines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<TextLine> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(DecodeLine(line));
  }
  return lines;
}

}  // namespace vexo
