// The sixteen colours of the PC's text screen, as SetColors takes them. A
// foreground of 16 or more is the same colour blinking.
#pragma once

namespace vexo {

enum TextColor : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

constexpr int Blinking(TextColor color) { return color + 16; }

// A shadow colour that draws no shadow.
inline constexpr int kNoShadow = -1;

}  // namespace vexo
