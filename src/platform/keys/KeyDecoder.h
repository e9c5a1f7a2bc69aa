// Turns the bytes a terminal sends into the PC key codes the console expects: a
// character key is its one code page 437 byte, a key without a character is 0 and
// the BIOS scan code. A push parser with no file and no clock: the caller feeds
// bytes and says when the escape timeout has passed.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys/DecodedKey.h"

namespace vexo {

class KeyDecoder {
 public:
  void Push(std::uint8_t byte);
  void Push(std::string_view bytes);
  // No byte has come for the escape timeout: what is held is taken as it stands,
  // so a lone Esc becomes the Esc key.
  void Timeout();
  // True while bytes are held that may still grow into a longer sequence.
  bool IsWaiting() const { return !pending_.empty() || skipping_; }
  bool HasKey() const { return !keys_.empty(); }
  std::optional<DecodedKey> Next();

 private:
  void Decode(bool timedOut);

  std::string pending_;
  std::deque<DecodedKey> keys_;
  // Inside a control sequence too long to be a key, until its final byte.
  bool skipping_ = false;
};

}  // namespace vexo
