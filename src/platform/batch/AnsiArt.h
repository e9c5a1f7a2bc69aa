// The screen as ANSI art: code page 437 bytes with colour codes, the form
// bulletin-board tools read and draw like the PC's own screen.
#pragma once

#include <string>

#include "console/ScreenGrid.h"

namespace vexo {

// The SGR sequence that gives a PC attribute: reset, then blink, bright and the
// two colours, so each one stands on its own.
std::string AttributeSgr(std::uint8_t attribute);

// All 2000 cells row after row with no line breaks (the art wraps at 80 columns),
// the colours reset at the end, then a SAUCE record naming 80x25 and the VGA font.
std::string ScreenAsAnsiArt(const ScreenGrid& grid);

}  // namespace vexo
