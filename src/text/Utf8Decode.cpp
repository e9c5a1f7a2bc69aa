#include "text/Utf8Decode.h"

#include <cstdint>

namespace vexo {

Utf8Decoded DecodeUtf8(std::string_view bytes) {
  const auto at = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
  const auto invalid = [](std::size_t length) {
    return Utf8Decoded{Utf8Decoded::Status::Invalid, 0, length};
  };
  const std::uint8_t lead = at(0);
  if (lead < 0x80) return {Utf8Decoded::Status::Complete, lead, 1};
  std::size_t length = 0;
  std::uint8_t lowest = 0x80, highest = 0xBF;  // of the second byte
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) lowest = 0xA0;   // overlong
    if (lead == 0xED) highest = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    return invalid(1);
  }
  for (std::size_t index = 1; index < length; ++index) {
    if (index >= bytes.size()) return {Utf8Decoded::Status::Partial, 0, index};
    const std::uint8_t byte = at(index);
    if (byte < (index == 1 ? lowest : 0x80) || byte > (index == 1 ? highest : 0xBF)) return invalid(index);
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {Utf8Decoded::Status::Complete, codePoint, length};
}

}  // namespace vexo
