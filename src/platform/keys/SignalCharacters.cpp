#include "platform/keys/SignalCharacters.h"

namespace vexo {

std::optional<SignalKey> SignalCharacters::KeyOf(std::uint8_t byte) const {
  if (interrupt == byte) return SignalKey::Interrupt;
  if (quit == byte) return SignalKey::Quit;
  if (suspend == byte) return SignalKey::Suspend;
  return std::nullopt;
}

std::string SignalKeyName(std::uint8_t character) {
  if (character < 0x20) return std::string("Ctrl+") + static_cast<char>(character + '@');
  if (character == 0x7F) return "Ctrl+?";
  return std::string(1, static_cast<char>(character));
}

}  // namespace vexo
