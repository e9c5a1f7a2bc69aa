#include "platform/keys/Utf8Key.h"

#include "platform/charsets/CodePage437.h"
#include "text/Utf8Decode.h"

namespace vexo::decoding {

Utf8Read ReadUtf8(std::string_view bytes, bool timedOut) {
  const Utf8Decoded decoded = DecodeUtf8(bytes);
  switch (decoded.status) {
    case Utf8Decoded::Status::Invalid: return {Utf8Read::Status::Invalid, decoded.length, {}};
    case Utf8Decoded::Status::Partial:
      if (timedOut) return {Utf8Read::Status::Invalid, decoded.length, {}};
      return {Utf8Read::Status::Partial, 0, {}};
    case Utf8Decoded::Status::Complete: break;
  }
  // Bytes below 32 and 127 would be taken for control keys.
  const auto byte = UnicodeToCp437(decoded.codePoint);
  if (!byte || *byte < 32 || *byte == 127) return {Utf8Read::Status::Complete, decoded.length, std::nullopt};
  return {Utf8Read::Status::Complete, decoded.length, byte};
}

}  // namespace vexo::decoding
