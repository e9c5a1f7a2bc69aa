// Where the BIOS data area keeps the low byte of the video controller's base port,
// and what it holds for each kind of display adapter.
#pragma once

#include <cstdint>

namespace vexo {

inline constexpr std::uint16_t kVideoPortLowByte = 0x463;
// Port 0x3D4 of a colour adapter and 0x3B4 of a monochrome one.
inline constexpr std::uint8_t kColorPortLowByte = 0xD4;
inline constexpr std::uint8_t kMonochromePortLowByte = 0xB4;

}  // namespace vexo
