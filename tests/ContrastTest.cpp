// Every text cell of every screen, as the renderer sends it to a terminal with a
// given palette, keeps at least 80 % of the contrast its colours have on a VGA.
// The screens come from the golden images; VEXONODE_FIGURES=1 prints the figures
// of each screen (`make bench` does), a failure those of its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/charsets/CodePage437.h"
#include "platform/drawing/Palette.h"
#include "platform/drawing/Renderer.h"
#include "support/ScreenImage.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

using testing::TerminalColour;
using testing::VirtualTerminal;
using Palette16 = std::array<Rgb, 16>;

// Read from a real xterm 379 with OSC 4 (Debian's defaults), foreground black on white.
constexpr Palette16 kXterm = {{{0x00, 0x00, 0x00},
                               {0xCD, 0x00, 0x00},
                               {0x00, 0xCD, 0x00},
                               {0xCD, 0xCD, 0x00},
                               {0x00, 0x00, 0xEE},
                               {0xCD, 0x00, 0xCD},
                               {0x00, 0xCD, 0xCD},
                               {0xE5, 0xE5, 0xE5},
                               {0x7F, 0x7F, 0x7F},
                               {0xFF, 0x00, 0x00},
                               {0x00, 0xFF, 0x00},
                               {0xFF, 0xFF, 0x00},
                               {0x5C, 0x5C, 0xFF},
                               {0xFF, 0x00, 0xFF},
                               {0x00, 0xFF, 0xFF},
                               {0xFF, 0xFF, 0xFF}}};
// The Linux console's default_red/grn/blu, in ANSI order: VGA's own colours.
constexpr Palette16 kLinux = {{{0x00, 0x00, 0x00},
                               {0xAA, 0x00, 0x00},
                               {0x00, 0xAA, 0x00},
                               {0xAA, 0x55, 0x00},
                               {0x00, 0x00, 0xAA},
                               {0xAA, 0x00, 0xAA},
                               {0x00, 0xAA, 0xAA},
                               {0xAA, 0xAA, 0xAA},
                               {0x55, 0x55, 0x55},
                               {0xFF, 0x55, 0x55},
                               {0x55, 0xFF, 0x55},
                               {0xFF, 0xFF, 0x55},
                               {0x55, 0x55, 0xFF},
                               {0xFF, 0x55, 0xFF},
                               {0x55, 0xFF, 0xFF},
                               {0xFF, 0xFF, 0xFF}}};

struct TerminalPalette {
  const char* name;
  Palette16 colors;
  Rgb foreground, background;  // the default colours
  // How the program draws there once the terminal has answered its questions
  // (xterm gives the cube's entry; the Linux console is not asked).
  ColorMode answered;
};

const TerminalPalette kPalettes[] = {
    {"xterm", kXterm, {0, 0, 0}, {255, 255, 255}, ColorMode::Palette256},
    {"linux", kLinux, {0xAA, 0xAA, 0xAA}, {0, 0, 0}, ColorMode::Sixteen},
};

double Luminance(Rgb color) {
  const auto linear = [](std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double Contrast(Rgb a, Rgb b) {
  const double first = Luminance(a), second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb Shown(const TerminalColour& color, const TerminalPalette& palette, bool foreground) {
  switch (color.kind) {
    case TerminalColour::Kind::Default: return foreground ? palette.foreground : palette.background;
    case TerminalColour::Kind::Ansi: return palette.colors[color.value % 16];
    case TerminalColour::Kind::Palette:
      return color.value < 16 ? palette.colors[color.value]
                              : StandardPaletteColor(static_cast<int>(color.value));
    case TerminalColour::Kind::Rgb: break;
  }
  return {static_cast<std::uint8_t>(color.value >> 16), static_cast<std::uint8_t>(color.value >> 8),
          static_cast<std::uint8_t>(color.value)};
}

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  char32_t point = length == 1 ? byte : byte & (0x3Fu >> (length - 1));
  for (std::size_t next = 1; next < length; ++next)
    point = point << 6 | (static_cast<unsigned char>(text[at + next]) & 0x3F);
  at += length;
  return point;
}

// A golden image back into the grid it shows.
ScreenGrid ReadGolden(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<char, std::uint8_t> marks;
  std::size_t legend = 0;
  while (legend < lines.size() && lines[legend] != "colours:") ++legend;
  std::size_t at = legend + 1;
  for (; at < lines.size() && lines[at].starts_with("  "); ++at)
    marks[lines[at][2]] = static_cast<std::uint8_t>(std::stoi(lines[at].substr(6, 4), nullptr, 16));
  ScreenGrid grid{};
  for (std::size_t row = 0; row < grid.size(); ++row) {
    const std::string& text = lines[row];
    const std::string& look = lines[at + row];
    std::size_t glyph = text.find('|') + 1;
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      const char32_t point = NextCodePoint(text, glyph);
      grid[row][column] =
          Cell{UnicodeToCp437(point).value_or('?'), marks.at(look[look.find('|') + 1 + column])};
    }
  }
  return grid;
}

// Glyphs that show only one of the two colours: their contrast does not matter.
bool ShowsBothColours(std::uint8_t character) {
  return character != ' ' && character != 0 && character != 255 && character != 219;
}

struct Figures {
  int cells = 0;
  int below = 0;  // under 80 % of the VGA contrast
  double lowest = 1;
};

Figures Measure(const ScreenGrid& grid, const TerminalPalette& palette, ColorMode mode) {
  Renderer renderer(TerminalCapabilities{.colors = mode,
                                         .cursor = CursorStyle::VisibilityOnly,
                                         .backgroundErase = true,
                                         .eraseCharacters = true});
  VirtualTerminal terminal;
  terminal.Feed(renderer.Begin());
  terminal.Feed(renderer.Frame(grid, CursorState{25, 1, CursorShape::Hidden}));
  EXPECT_TRUE(terminal.errors().empty());
  Figures figures;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const double designed = Contrast(VgaColor(AttributeForeground(cell.attribute)),
                                       VgaColor(AttributeBackground(cell.attribute)));
      if (!ShowsBothColours(cell.character) || designed < 1.01) continue;
      const testing::TerminalCell& shown = terminal.At(row, column);
      const double ratio =
          Contrast(Shown(shown.foreground, palette, true), Shown(shown.background, palette, false)) /
          designed;
      ++figures.cells;
      if (ratio < 0.8) ++figures.below;
      figures.lowest = std::min(figures.lowest, ratio);
    }
  }
  return figures;
}

std::string Describe(const Figures& figures) {
  char text[64];
  std::snprintf(text, sizeof text, "%4d below, lowest %3.0f %%", figures.below, figures.lowest * 100);
  return text;
}

TEST(Contrast, EveryScreenKeepsFourFifthsOfItsVgaContrastOnceTheTerminalHasAnswered) {
  const std::filesystem::path golden = testing::GoldenDirectory();
  std::vector<std::filesystem::path> screens;
  for (const auto& entry : std::filesystem::directory_iterator(golden))
    if (entry.path().string().ends_with("-color.screen")) screens.push_back(entry.path());
  std::sort(screens.begin(), screens.end());
  ASSERT_FALSE(screens.empty());
  const char* asked = std::getenv("VEXONODE_FIGURES");
  const bool printFigures = asked != nullptr && std::string(asked) == "1";
  std::map<std::string, Figures> totals;
  for (const auto& path : screens) {
    const ScreenGrid grid = ReadGolden(path);
    std::string line = path.stem().string();
    line.resize(28, ' ');
    for (const TerminalPalette& palette : kPalettes) {
      const Figures before = Measure(grid, palette, ColorMode::Sixteen);
      const Figures after = Measure(grid, palette, palette.answered);
      line += std::string(" | ") + palette.name + " " + std::to_string(after.cells) + " cells: before " +
              Describe(before) + ", after " + Describe(after);
      EXPECT_EQ(after.below, 0) << path.stem() << " on " << palette.name << ": " << after.cells
                                << " cells, before " << Describe(before) << ", after " << Describe(after);
      for (const auto& [key, figures] : {std::pair{std::string(palette.name) + " before", before},
                                         std::pair{std::string(palette.name) + " after", after}}) {
        Figures& total = totals[key];
        total.cells += figures.cells;
        total.below += figures.below;
        total.lowest = std::min(total.lowest, figures.lowest);
      }
    }
    if (printFigures) std::printf("%s\n", line.c_str());
  }
  if (!printFigures) return;
  for (const auto& [key, total] : totals)
    std::printf("all screens, %-13s %5d cells, %s\n", key.c_str(), total.cells, Describe(total).c_str());
}

}  // namespace
}  // namespace vexo
