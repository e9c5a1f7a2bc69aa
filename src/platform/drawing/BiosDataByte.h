// The one byte of the BIOS data area the program reads: the low byte of the video
// controller's base port, as a colour or a monochrome adapter has it. Every other
// position reads as 0.
#pragma once

#include <cstdint>

#include "console/BiosData.h"

namespace vexo {

constexpr std::uint8_t BiosDataByte(std::uint16_t position, bool color) {
  if (position != kVideoPortLowByte) return 0;
  return color ? kColorPortLowByte : kMonochromePortLowByte;
}

}  // namespace vexo
