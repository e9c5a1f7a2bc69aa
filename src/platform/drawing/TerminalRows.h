// A terminal one row short of the screen still shows it: no screen writes on row
// 25 but a fatal report, so 24 rows show everything that is there, and the
// cursor, which the program's ends leave on row 25, goes to the terminal's last row.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/CursorState.h"
#include "console/ScreenGrid.h"

namespace vexo {

// The fewest rows and columns a terminal may have to show the screen.
inline constexpr int kFewestRows = kScreenRows - 1;
inline constexpr int kFewestColumns = kScreenColumns;

// The screen as a terminal of `rows` rows shows it, from the terminal's row 1.
struct ShownScreen {
  ScreenGrid grid;
  CursorState cursor;
};

// The rows of the screen a terminal that size shows: 25, or 24 on a terminal of 24.
int ShownRows(int terminalRows);

// With 25 rows shown, the screen as it is. With 24, rows 1 to 24, or rows 2 to 25
// while row 25 holds text (blanks of any colour are none); the cursor stays on a
// shown row. The rows
// past the shown ones are left blank.
ShownScreen FitToRows(const ScreenGrid& grid, const CursorState& cursor, int shownRows);

// A notice over the last row shown: centred, cut to the row's width, and only
// where that row holds no text, so that the program's own is never hidden.
void LayNotice(ScreenGrid& shown, int shownRows, std::string_view text, std::uint8_t attribute);

}  // namespace vexo
