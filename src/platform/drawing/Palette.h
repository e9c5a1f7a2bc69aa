// The sixteen colours of the VGA text mode, and the numbers a terminal knows them by.
#pragma once

#include <cstdint>

namespace vexo {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// PC colour 0 to 15 as the VGA's default palette shows it (brown is #AA5500).
Rgb VgaColor(int color);

// The ANSI colour 0 to 7 of a PC colour's low three bits: the PC counts blue as 1
// and red as 4, ANSI the other way round.
int AnsiColor(int color);

// The entry of the 256-colour palette (16 to 255) nearest to a PC colour.
int NearestPaletteEntry(int color);

// Entry 16 to 255 of the 256-colour palette as xterm defines it.
Rgb StandardPaletteColor(int entry);

}  // namespace vexo
