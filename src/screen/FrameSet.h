// The box-drawing characters (code page 437) of the six frame styles.
#pragma once

#include <array>
#include <cstdint>

#include "screen/WindowStyles.h"

namespace vexo {

struct FrameSet {
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
  std::uint8_t vertical;
  std::uint8_t horizontal;
  std::uint8_t leftTee;
  std::uint8_t rightTee;
  std::uint8_t topTee;
  std::uint8_t bottomTee;
  std::uint8_t cross;
  // The label's brackets match the line style of the top border.
  std::uint8_t labelOpen;
  std::uint8_t labelClose;
  std::uint8_t innerVertical;
  std::uint8_t innerHorizontal;
  std::uint8_t innerTopTee;
  std::uint8_t innerBottomTee;
};

// By frame style: single, double, double sides, double top and bottom, double
// outside with single inner lines, single outside with double inner lines.
inline constexpr std::array<FrameSet, kFrameStyleCount> kFrameSets{{
    {218, 191, 192, 217, 179, 196, 195, 180, 194, 193, 197, 180, 195, 179, 196, 194, 193},
    {201, 187, 200, 188, 186, 205, 204, 185, 203, 202, 206, 181, 198, 186, 205, 203, 202},
    {214, 183, 211, 189, 186, 196, 199, 182, 210, 208, 215, 180, 195, 186, 196, 210, 208},
    {213, 184, 212, 190, 179, 205, 198, 181, 209, 207, 216, 181, 198, 179, 205, 209, 207},
    {201, 187, 200, 188, 186, 205, 199, 182, 209, 207, 197, 181, 198, 179, 196, 194, 193},
    {218, 191, 192, 217, 179, 196, 198, 181, 210, 208, 206, 180, 195, 186, 205, 203, 202},
}};

}  // namespace vexo
