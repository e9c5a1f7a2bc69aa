#include "platform/charsets/TextLines.h"

#include <cstdint>
#include <cstdio>

#include "platform/charsets/CodePage437.h"

namespace vexo {
namespace {

// The code point at the start of bytes and its length; none for bytes that
// are not UTF-8.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

std::optional<Decoded> DecodeUtf8(std::string_view bytes) {
  const auto at = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
  const std::uint8_t lead = at(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  std::uint8_t lowest = 0x80, highest = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) lowest = 0xA0;
    if (lead == 0xED) highest = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t index = 1; index < length; ++index) {
    const std::uint8_t byte = at(index);
    if (byte < (index == 1 ? lowest : 0x80) || byte > (index == 1 ? highest : 0xBF)) return std::nullopt;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return Decoded{codePoint, length};
}

TextLine DecodeLine(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const std::optional<Decoded> decoded = DecodeUtf8(bytes);
    if (!decoded) return {std::nullopt, "not text: bytes that are not UTF-8"};
    bytes.remove_prefix(decoded->length);
    const char32_t codePoint = decoded->codePoint;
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
