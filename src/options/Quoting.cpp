#include "options/Quoting.h"

#include <cstdint>

namespace vexo {
namespace {

// The length of the UTF-8 character at the start of `text` when it is a
// printable one (C1 controls are not), else 0.
std::size_t PrintableCharacter(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t at = 1; at < length; ++at) {
    const auto follow = static_cast<std::uint8_t>(text[at]);
    if ((follow & 0xC0u) != 0x80u) return 0;
    point = point << 6 | (follow & 0x3Fu);
  }
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) || point < 0xA0)
    return 0;
  return length;
}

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
    if (length > 0 && byte != '\\' && byte != '\'') {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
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
