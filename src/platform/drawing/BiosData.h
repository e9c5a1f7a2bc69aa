// The one byte of the BIOS data area the program reads: the low byte of the video
// controller's base port at 0000:0463, 0xD4 for a colour adapter, 0xB4 for a
// monochrome one. Every other position reads as 0.
#pragma once

#include <cstdint>

namespace vexo {

inline constexpr std::uint16_t kVideoPortLowByte = 0x463;

constexpr std::uint8_t BiosDataByte(std::uint16_t position, bool color) {
  if (position != kVideoPortLowByte) return 0;
  return color ? 0xD4 : 0xB4;
}

}  // namespace vexo
