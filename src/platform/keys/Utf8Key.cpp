#include "platform/keys/Utf8Key.h"

#include "platform/charsets/CodePage437.h"

namespace vexo::decoding {

Utf8Read ReadUtf8(std::string_view bytes, bool timedOut) {
  const auto atIndex = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
  const auto invalid = [](std::size_t length) { return Utf8Read{Utf8Read::Status::Invalid, length, {}}; };
  const std::uint8_t lead = atIndex(0);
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
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= bytes.size()) return timedOut ? invalid(at) : Utf8Read{Utf8Read::Status::Partial, 0, {}};
    const std::uint8_t byte = atIndex(at);
    if (byte < (at == 1 ? lowest : 0x80) || byte > (at == 1 ? highest : 0xBF)) return invalid(at);
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Bytes below 32 and 127 would be taken for control keys.
  const auto byte = UnicodeToCp437(codePoint);
  if (!byte || *byte < 32 || *byte == 127) return {Utf8Read::Status::Complete, length, std::nullopt};
  return {Utf8Read::Status::Complete, length, byte};
}

}  // namespace vexo::decoding
