// The 80x25 text screen as the program sees it: a character byte (code page 437)
// and an attribute byte per cell.
#pragma once

#include <array>
#include <cstdint>

namespace vexo {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// Rows 1 to 24 scroll; row 25 lies outside the scrolling area.
inline constexpr int kScrollingRows = 24;

// The shadows' glyph, which a terminal can show as a blank in its colour.
inline constexpr std::uint8_t kFullBlock = 219;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Rows and columns of the grid are 0-based here; the console's interface is 1-based.
using ScreenGrid = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

// Blink in bit 7, background (mod 8) in bits 6-4, foreground (mod 16) in bits 3-0.
constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

constexpr int AttributeForeground(std::uint8_t attribute) { return attribute & 15; }
constexpr int AttributeBackground(std::uint8_t attribute) { return (attribute >> 4) & 7; }
constexpr bool AttributeBlinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// What a monochrome display shows of a dark on dark pair: nothing.
inline constexpr std::uint8_t kMonochromeDark = 0x00;

// A monochrome display keeps three looks: nothing at all when the foreground's
// and the background's low three bits are 0, dark on light (reverse video) when
// the foreground's are 0 and the background's 7, light on dark otherwise.
// Brightness and blink stay with the last two.
constexpr std::uint8_t MonochromeAttribute(std::uint8_t attribute) {
  const int foreground = AttributeForeground(attribute);
  if ((foreground & 7) == 0 && AttributeBackground(attribute) == 0) return kMonochromeDark;
  const bool reverse = (foreground & 7) == 0 && AttributeBackground(attribute) == 7;
  const int bright = foreground & 8;
  const int look = reverse ? (0x70 | bright) : (0x07 | bright);
  return static_cast<std::uint8_t>((attribute & 0x80) | look);
}

}  // namespace vexo
