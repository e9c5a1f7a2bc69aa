#include "platform/drawing/Palette.h"

#include <array>

namespace vexo {
namespace {

constexpr std::array<Rgb, 16> kVga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Entries 16 to 231 are a 6x6x6 cube over these levels; 232 to 255 are greys 8 + 10k.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr Rgb PaletteEntry(int entry) {
  if (entry >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (entry - 232));
    return {grey, grey, grey};
  }
  const int cube = entry - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 36)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(cube % 6)])};
}

constexpr int Distance(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Entries 0 to 15 are left out: terminals let the user change them.
constexpr std::array<int, 16> NearestEntries() {
  std::array<int, 16> nearest{};
  for (std::size_t color = 0; color < 16; ++color) {
    int best = 16;
    for (int entry = 17; entry < 256; ++entry)
      if (Distance(PaletteEntry(entry), kVga[color]) < Distance(PaletteEntry(best), kVga[color]))
        best = entry;
    nearest[color] = best;
  }
  return nearest;
}

constexpr std::array<int, 16> kNearest = NearestEntries();

}  // namespace

Rgb VgaColor(int color) { return kVga[static_cast<std::size_t>(color & 15)]; }

int AnsiColor(int color) { return (color & 2) | ((color & 1) << 2) | ((color & 4) >> 2); }

int NearestPaletteEntry(int color) { return kNearest[static_cast<std::size_t>(color & 15)]; }

Rgb StandardPaletteColor(int entry) { return PaletteEntry(entry < 16 ? 16 : entry > 255 ? 255 : entry); }

}  // namespace vexo
