// One character at the start of UTF-8 bytes, read by the rules of RFC 3629: no
// overlong form, no surrogate, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexo {

struct Utf8Decoded {
  enum class Status {
    Complete,  // codePoint, from the first `length` bytes
    Partial,   // the bytes so far may still become a character
    Invalid,   // the first `length` bytes are no character's
  };
  Status status = Status::Invalid;
  char32_t codePoint = 0;
  std::size_t length = 0;
};

// bytes is not empty.
Utf8Decoded DecodeUtf8(std::string_view bytes);

}  // namespace vexo
