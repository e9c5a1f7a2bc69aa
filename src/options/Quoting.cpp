/*
 * Makes text fit to show in a message. IsPrintable and ShellForm both step through it with
 * PrintableCharacter, so they agree on what may be shown as it is. Escaped and Quoted differ only
 * for printable text, which Quoted puts between quotes; anything else takes the same $'...' form
 * from both.
 */
#include "options/Quoting.h"

#include <cstdint>

#include "text/Utf8Decode.h"

namespace vexo {
namespace {

// The length of the UTF-8 character at the start of `text` when it is a
// printable one (C1 controls are not), else 0.
std::size_t PrintableCharacter(std::string_view text) {
  const Utf8Decoded decoded = DecodeUtf8(text);
  if (decoded.status != Utf8Decoded::Status::Complete) return 0;
  const char32_t point = decoded.codePoint;
  const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
  return control ? 0 : decoded.length;
}

// Empty text passes, so Quoted shows it as ''.
bool IsPrintable(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = PrintableCharacter(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string ShellForm(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "$'";
  while (!text.empty()) {
    const std::size_t length = PrintableCharacter(text);
    const char byte = text[0];
    // A backslash or a quote is printable but has a meaning inside $'...', so both go on to the
    // switch.
    if (length > 0 && byte != '\\' && byte != '\'') {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    // Just one byte goes, even from a longer character: U+0085, bytes C2 85, comes out as
    // \xc2\x85.
    text.remove_prefix(1);
    switch (byte) {
      case '\n': shown += "\\n"; continue;
      case '\r': shown += "\\r"; continue;
      case '\t': shown += "\\t"; continue;
      case '\x1b': shown += "\\e"; continue;
      case '\\': shown += "\\\\"; continue;
      case '\'': shown += "\\'"; continue;
      default: break;
    }
    // Unsigned, so that the shift below gives an index of 0 to 15.
    const auto value = static_cast<std::uint8_t>(byte);
    shown += "\\x";
    shown += kHex[value >> 4];
    shown += kHex[value & 0xFu];
  }
  shown += '\'';
  return shown;
}

}  // namespace

std::string Escaped(std::string_view text) { return IsPrintable(text) ? std::string(text) : ShellForm(text); }

std::string Quoted(std::string_view text) {
  return IsPrintable(text) ? "'" + std::string(text) + "'" : ShellForm(text);
}

}  // namespace vexo
