// Keys taken from a byte stream: each byte is a key, a 0 byte and the byte after it
// are a key without a character, and a CR, a LF or a CR LF pair is one Enter.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "console/KeyCode.h"

namespace vexo {

class StreamKeys {
 public:
  void Push(std::string_view bytes);
  // The next whole key, if its bytes have all arrived.
  std::optional<KeyCode> Next();
  // True when bytes are held that are not a whole key yet (a 0 waiting for its scan code).
  bool HasPartialKey() const { return !bytes_.empty(); }

 private:
  std::deque<char> bytes_;
  bool afterCarriageReturn_ = false;
};

}  // namespace vexo
