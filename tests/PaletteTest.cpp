#include <gtest/gtest.h>

#include "platform/drawing/Palette.h"

namespace vexo {
namespace {

TEST(Palette, VgaColoursAndTheirNumbersInAnsiAndThe256Palette) {
  struct Case {
    int pc;
    Rgb rgb;
    int ansi;
    int nearest;
  };
  const Case cases[] = {
      {0, {0x00, 0x00, 0x00}, 0, 16},   {1, {0x00, 0x00, 0xAA}, 4, 19},   {2, {0x00, 0xAA, 0x00}, 2, 34},
      {3, {0x00, 0xAA, 0xAA}, 6, 37},   {4, {0xAA, 0x00, 0x00}, 1, 124},  {5, {0xAA, 0x00, 0xAA}, 5, 127},
      {6, {0xAA, 0x55, 0x00}, 3, 130},  {7, {0xAA, 0xAA, 0xAA}, 7, 248},  {8, {0x55, 0x55, 0x55}, 0, 240},
      {9, {0x55, 0x55, 0xFF}, 4, 63},   {10, {0x55, 0xFF, 0x55}, 2, 83},  {11, {0x55, 0xFF, 0xFF}, 6, 87},
      {12, {0xFF, 0x55, 0x55}, 1, 203}, {13, {0xFF, 0x55, 0xFF}, 5, 207}, {14, {0xFF, 0xFF, 0x55}, 3, 227},
      {15, {0xFF, 0xFF, 0xFF}, 7, 231},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VgaColor(c.pc), c.rgb) << c.pc;
    EXPECT_EQ(AnsiColor(c.pc), c.ansi) << c.pc;
    EXPECT_EQ(NearestPaletteEntry(c.pc), c.nearest) << c.pc;
  }
}

}  // namespace
}  // namespace vexo
