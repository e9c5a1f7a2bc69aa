// What the decoder found in the bytes of one key press, before the PC's code for
// it is chosen: a character, a named key with its modifiers, or a bare scan code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/keys/DecodedKey.h"

namespace vexo::decoding {

// The keys without a character, in the order of their row in the scan code table.
enum class Named {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  BackTab,
};

inline constexpr std::size_t kNamedKeyCount = static_cast<std::size_t>(Named::BackTab) + 1;

constexpr Named FunctionKey(int number) {
  return static_cast<Named>(static_cast<int>(Named::F1) + number - 1);
}

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

inline constexpr Modifiers kShift{true, false, false};
inline constexpr Modifiers kCtrl{false, false, true};

struct Press {
  enum class Kind { None, Character, Scan, Key, Refused };
  Kind kind = Kind::None;
  std::uint8_t value = 0;  // Character: the byte; Scan: the code
  Named key = Named::Up;
  Modifiers modifiers;
  bool alt = false;  // Character: with Alt
};

inline Press Nothing() { return {}; }
inline Press Refused() { return {Press::Kind::Refused, 0, {}, {}, false}; }
inline Press Character(std::uint8_t byte, bool alt = false) {
  return {Press::Kind::Character, byte, {}, {}, alt};
}
inline Press Scan(std::uint8_t code) { return {Press::Kind::Scan, code, {}, {}, false}; }
inline Press Key(Named key, Modifiers modifiers = {}) { return {Press::Kind::Key, 0, key, modifiers, false}; }

// The same press with Alt held too; nothing where Alt makes no key.
Press WithAlt(Press press);

// The PC's code for the press; none where the PC has no key for it.
std::optional<DecodedKey> Resolve(const Press& press);

}  // namespace vexo::decoding
