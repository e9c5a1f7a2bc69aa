// A character typed in UTF-8, as its code page 437 byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo::decoding {

struct Utf8Read {
  enum class Status { Complete, Partial, Invalid };
  Status status = Status::Invalid;
  std::size_t length = 0;  // the bytes taken, for Complete and Invalid
  // Complete: the byte, or none where code page 437 has no character the
  // program can take.
  std::optional<std::uint8_t> byte;
};

// bytes starts with a byte of 0x80 or above. Once timed out, a character cut
// short is Invalid rather than Partial.
Utf8Read ReadUtf8(std::string_view bytes, bool timedOut);

}  // namespace vexo::decoding
