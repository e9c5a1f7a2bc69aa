// How the console model should look on a terminal in each colour mode, from the
// VGA palette and the colour numbers terminals use; and a comparison of a
// terminal's screen with the model that reads like the screen.
#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>

#include "console/ScreenGrid.h"
#include "platform/charsets/OutputCharset.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {

TerminalCell ExpectedCell(ColorMode mode, const Cell& cell);

std::string DescribeCell(const TerminalCell& cell);

// Empty when the terminal shows the grid; else the first cell that differs and
// both versions of its row. A terminal of fewer rows shows the grid's first. Cells in `unreported` (1-based
// row, column) are ones a capture leaves out because an erase cleared them: they must be blanks that an erase
// can give, their colours unknown.
std::string ScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                             const std::set<std::pair<int, int>>& unreported = {});

// What a terminal of that charset shows for each code page 437 byte sent in the
// charset's forms; the line-drawing forms through ESC ( 0.
using ShownGlyphs = std::array<char32_t, 256>;
ShownGlyphs GlyphsShown(const OutputCharset& charset, TerminalCharset terminal);

// As above, with the glyphs a charset shows instead of code page 437's own.
std::string ScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode,
                             const ShownGlyphs& glyphs);

// What an ANSI-BBS client (Emulation::AnsiBbs, code page 437) shows of a frame
// drawn for it in Sixteen or Monochrome mode: the PC's colours, the monochrome
// looks as a PC's colours show them, and only the background in the last row's
// last cell, where a glyph would scroll the screen.
std::string AnsiBbsScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode);

}  // namespace vexo::testing
