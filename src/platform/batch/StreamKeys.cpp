#include "platform/batch/StreamKeys.h"

#include "console/Keys.h"

namespace vexo {

void StreamKeys::Push(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

std::optional<KeyCode> StreamKeys::Next() {
  if (afterCarriageReturn_ && !bytes_.empty() && bytes_.front() == '\n') bytes_.pop_front();
  if (bytes_.empty()) return std::nullopt;
  afterCarriageReturn_ = false;
  const char first = bytes_.front();
  if (first == '\0') {
    if (bytes_.size() < 2) return std::nullopt;
    const KeyCode key = KeyCode::Extended(static_cast<std::uint8_t>(bytes_[1]));
    bytes_.erase(bytes_.begin(), bytes_.begin() + 2);
    return key;
  }
  bytes_.pop_front();
  if (first == '\r' || first == '\n') {
    afterCarriageReturn_ = first == '\r';
    return KeyCode::Character(character::kEnter);
  }
  return KeyCode::Character(static_cast<std::uint8_t>(first));
}

}  // namespace vexo
