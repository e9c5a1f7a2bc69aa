#include "support/ExpectedScreen.h"

#include <algorithm>
#include <array>

#include "platform/batch/ScreenText.h"
#include "platform/charsets/CodePage437.h"
#include "platform/charsets/OutputCharset.h"

namespace vexo::testing {
namespace {

constexpr std::array<std::uint32_t, 16> kVgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr std::array<int, 16> kNearest256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                             240, 63, 83, 87, 203, 207, 227, 231};
// PC blue is ANSI 4 and PC red ANSI 1; the bright eight follow the dark ones.
constexpr std::array<int, 16> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

TerminalColour Colour(ColorMode mode, int pc) {
  const auto index = static_cast<std::size_t>(pc);
  switch (mode) {
    case ColorMode::TrueColor: return {TerminalColour::Kind::Rgb, kVgaRgb[index]};
    case ColorMode::Palette256:
      return {TerminalColour::Kind::Palette, static_cast<std::uint32_t>(kNearest256[index])};
    default: return {TerminalColour::Kind::Ansi, static_cast<std::uint32_t>(kAnsi[index])};
  }
}

// Where the terminal has the block's colour as a background (every colour with
// 256 or 24-bit colours, the eight dark ones on a 16-colour terminal), a full
// block is drawn as a blank in that background, in every charset. A blinking
// block keeps its glyph: a background does not blink.
bool BlockDrawnAsBackground(ColorMode mode, std::uint8_t attribute) {
  if (mode == ColorMode::Monochrome || (attribute & 0x80) != 0) return false;
  return mode != ColorMode::Sixteen || (attribute & 8) == 0;
}

constexpr std::uint8_t kFullBlock = 219;

std::string TerminalRow(const VirtualTerminal& terminal, int row) {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) AppendUtf8(text, terminal.At(row, column).glyph);
  return text;
}

}  // namespace

TerminalCell ExpectedCell(ColorMode mode, const Cell& cell) {
  TerminalCell expected;
  expected.glyph = Cp437ToUnicode(cell.character);
  const int foreground = cell.attribute & 15, background = (cell.attribute >> 4) & 7;
  expected.blink = (cell.attribute & 0x80) != 0;
  if (mode == ColorMode::Monochrome) {
    // Dark on dark: the display shows nothing there.
    if ((foreground & 7) == 0 && background == 0) {
      expected = TerminalCell{};
      return expected;
    }
    expected.reverse = (foreground & 7) == 0 && background == 7;
    expected.bold = (foreground & 8) != 0;
    return expected;
  }
  expected.foreground = Colour(mode, foreground);
  expected.background = Colour(mode, background);
  return expected;
}

std::string DescribeCell(const TerminalCell& cell) {
  std::string text;
  AppendUtf8(text, cell.glyph);
  text += " fg " + cell.foreground.Name() + " bg " + cell.background.Name();
  if (cell.bold) text += " bold";
  if (cell.blink) text += " blink";
  if (cell.reverse) text += " reverse";
  return text;
}

namespace {

ShownGlyphs Cp437Glyphs() {
  ShownGlyphs glyphs{};
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte)
    glyphs[byte] = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
  return glyphs;
}

std::string Difference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                       const std::set<std::pair<int, int>>& unreported, const ShownGlyphs& glyphs);

}  // namespace

ShownGlyphs GlyphsShown(const OutputCharset& charset, TerminalCharset terminalCharset) {
  ShownGlyphs glyphs{};
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    const GlyphForm& form = charset.glyphs[byte];
    VirtualTerminal terminal(1, 4, terminalCharset);
    terminal.Feed(form.lineDrawing ? "\x1b(0" + form.bytes + "\x1b(B" : form.bytes);
    glyphs[byte] =
        terminal.errors().empty() && terminal.cursorColumn() == 2 ? terminal.At(1, 1).glyph : U'\uFFFD';
  }
  return glyphs;
}

std::string ScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                             const ShownGlyphs& glyphs) {
  return Difference(terminal, grid, mode, {}, glyphs);
}

std::string ScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                             const std::set<std::pair<int, int>>& unreported) {
  static const ShownGlyphs kCp437 = Cp437Glyphs();
  return Difference(terminal, grid, mode, unreported, kCp437);
}

std::string AnsiBbsScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode) {
  static const ShownGlyphs kShown = GlyphsShown(Cp437Charset(), TerminalCharset::Cp437);
  ScreenGrid shown = grid;
  if (mode == ColorMode::Monochrome)
    for (auto& line : shown)
      for (Cell& cell : line) {
        cell.attribute = MonochromeAttribute(cell.attribute);
        if (cell.attribute == kMonochromeDark) cell.character = ' ';
      }
  Cell& corner =
      shown[static_cast<std::size_t>(std::min(terminal.rows(), kScreenRows) - 1)][kScreenColumns - 1];
  const bool blockAsBackground = corner.character == kFullBlock && (corner.attribute & 0x88) == 0;
  if (!blockAsBackground) corner.character = ' ';
  corner.attribute &= 0x7F;
  return Difference(terminal, shown, ColorMode::Sixteen, {}, kShown);
}

namespace {

std::string Difference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                       const std::set<std::pair<int, int>>& unreported, const ShownGlyphs& glyphs) {
  if (!terminal.errors().empty()) return "terminal error: " + terminal.errors()[0];
  std::array<TerminalCell, 256> looks;
  for (std::size_t attribute = 0; attribute < looks.size(); ++attribute)
    looks[attribute] = ExpectedCell(mode, Cell{' ', static_cast<std::uint8_t>(attribute)});
  for (int row = 1; row <= std::min(terminal.rows(), kScreenRows); ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      TerminalCell expected = looks[cell.attribute];
      const bool dark =
          mode == ColorMode::Monochrome && (cell.attribute & 7) == 0 && (cell.attribute & 0x70) == 0;
      if (!dark) expected.glyph = glyphs[cell.character];
      if (cell.character == kFullBlock && BlockDrawnAsBackground(mode, cell.attribute)) {
        expected.glyph = U' ';
        expected.background = expected.foreground;
      }
      TerminalCell shown = terminal.At(row, column);
      if (unreported.contains({row, column}) && expected.glyph == U' ' && !expected.reverse &&
          !expected.blink)
        continue;
      // Of a blank only the background shows: an erase may leave another foreground.
      if (expected.glyph == U' ' && shown.glyph == U' ' && !expected.reverse && !shown.reverse) {
        shown.foreground = expected.foreground;
        shown.bold = expected.bold;
      }
      if (shown == expected) continue;
      return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows [" +
             DescribeCell(shown) + "], expected [" + DescribeCell(expected) + "]\n  shown:    |" +
             TerminalRow(terminal, row) + "|\n  expected: |" + RowText(grid, row) + "|";
    }
  }
  return {};
}

}  // namespace

}  // namespace vexo::testing
