// How the console model should look on a terminal in each colour mode, from the
// VGA palette and the colour numbers terminals use; and a comparison of a
// terminal's screen with the model that reads like the screen.
#pragma once

#include <string>

#include "console/ScreenGrid.h"
#include "console/platform/TerminalCapabilities.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {

TerminalCell ExpectedCell(ColorMode mode, const Cell& cell);

std::string DescribeCell(const TerminalCell& cell);

// Empty when the terminal shows the grid; else the first cell that differs and
// both versions of its row.
std::string ScreenDifference(const VirtualTerminal& terminal, const ScreenGrid& grid, ColorMode mode);

}  // namespace vexo::testing
