// A number as the hexadecimal digits FidoNet names and serials are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

// `digits` lower-case digits, zero-filled on the left: HexNumber(217, 4) is "00d9".
inline std::string HexNumber(std::uint32_t value, std::size_t digits) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text(digits, '0');
  for (std::size_t at = digits; at > 0; --at, value >>= 4) text[at - 1] = kDigits[value & 0xFu];
  return text;
}

}  // namespace vexo
