// The screen as plain text: each row's glyphs in UTF-8.
#pragma once

#include <string>

#include "console/ScreenGrid.h"

namespace vexo {

// Row 1 to 25, all 80 cells.
std::string RowText(const ScreenGrid& grid, int row);

// The 25 rows, trailing blanks removed, each ended by a line feed.
std::string ScreenAsText(const ScreenGrid& grid);

}  // namespace vexo
