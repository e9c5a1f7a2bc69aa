// One key as the PC's keyboard gives it to the program: the code page 437 byte of
// a key with a character, or the BIOS scan code of a key without one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace vexo {

class KeyCode {
 public:
  // The byte 0, which no keyboard gives: where a poll or a refused character holds no key.
  constexpr KeyCode() = default;
  static constexpr KeyCode Character(std::uint8_t byte) { return KeyCode(false, byte); }
  static constexpr KeyCode Extended(std::uint8_t scanCode) { return KeyCode(true, scanCode); }

  // True for a key without a character.
  constexpr bool IsExtended() const { return extended_; }
  // The byte the program reads for the key: its character, or 0 for a key without one.
  constexpr std::uint8_t character() const { return extended_ ? 0 : value_; }
  // The scan code of a key without a character; 0 for a key with one.
  constexpr std::uint8_t scanCode() const { return extended_ ? value_ : 0; }
  // As a byte stream carries the key: its one byte, or 0 and the scan code.
  std::string Bytes() const {
    return extended_ ? std::string{'\0', static_cast<char>(value_)}
                     : std::string(1, static_cast<char>(value_));
  }

  friend constexpr bool operator==(KeyCode, KeyCode) = default;

 private:
  constexpr KeyCode(bool extended, std::uint8_t value) : extended_(extended), value_(value) {}

  bool extended_ = false;
  std::uint8_t value_ = 0;
};

// A key without a character by its name ("Up", else "scan 17"), a character as
// itself ('a') or, where it has no glyph to show, by its number ("byte 13").
std::ostream& operator<<(std::ostream& out, KeyCode key);

}  // namespace vexo
