#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/batch/ScreenText.h"
#include "platform/drawing/TerminalRows.h"

namespace vexo {
namespace {

// Each row holds its own number, so that a row shown elsewhere is seen at once;
// row 25 is filled with `lastRow`, and `mark` put in its middle.
ScreenGrid Numbered(Cell lastRow, Cell mark) {
  ScreenGrid grid;
  for (int row = 1; row < kScreenRows; ++row) {
    const std::string number = std::to_string(row);
    for (std::size_t at = 0; at < number.size(); ++at)
      grid[static_cast<std::size_t>(row - 1)][at].character = static_cast<std::uint8_t>(number[at]);
  }
  grid[kScreenRows - 1].fill(lastRow);
  grid[kScreenRows - 1][40] = mark;
  return grid;
}

TEST(TerminalRows, TwentyFourRowsShowTheRowsThatHoldText) {
  struct Case {
    const char* what;
    Cell lastRow;
    Cell mark;
    int terminalRows;
    int firstShown;  // the screen's row shown on the terminal's first
  };
  const Cell blank{' ', 0x07};
  const Cell blueBlank{' ', 0x17};
  const std::vector<Case> cases = {
      {"25 rows: all of it", blank, Cell{'x', 0x07}, 25, 1},
      {"more rows: all of it", blank, Cell{'x', 0x07}, 40, 1},
      {"24 rows, row 25 blank", blank, blank, 24, 1},
      {"24 rows, row 25 blank in another foreground", Cell{' ', 0x0E}, Cell{' ', 0x0E}, 24, 1},
      {"24 rows, row 25 with glyphless bytes", Cell{0, 0x07}, Cell{255, 0x4F}, 24, 1},
      {"24 rows, row 25 cleared in colour (the restart)", blueBlank, blueBlank, 24, 1},
      {"24 rows, one coloured blank on row 25", blank, blueBlank, 24, 1},
      {"24 rows, blinking reverse blanks on row 25", Cell{' ', 0xF0}, Cell{' ', 0xF0}, 24, 1},
      {"24 rows, row 25 with a letter", blank, Cell{'x', 0x07}, 24, 2},
      {"24 rows, a letter among coloured blanks", blueBlank, Cell{'x', 0x1F}, 24, 2},
      {"24 rows, row 25 with a dark letter", blank, Cell{'x', 0x00}, 24, 2},
      {"24 rows, row 25 with a block", blank, Cell{219, 0x08}, 24, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenGrid grid = Numbered(c.lastRow, c.mark);
    const int shown = ShownRows(c.terminalRows);
    const ShownScreen view = FitToRows(grid, {}, shown);
    for (int row = 1; row <= shown; ++row)
      EXPECT_EQ(view.grid[static_cast<std::size_t>(row - 1)],
                grid[static_cast<std::size_t>(row + c.firstShown - 2)])
          << "terminal row " << row;
    if (shown < kScreenRows) {
      EXPECT_EQ(RowText(view.grid, kScreenRows), std::string(80, ' '));
    }
  }
}

TEST(TerminalRows, TheCursorStaysOnAShownRow) {
  struct Case {
    int row;
    bool lastRowWritten;
    int shownRow;
  };
  for (const Case& c : std::vector<Case>{
           {25, false, 24}, {24, false, 24}, {10, false, 10}, {25, true, 24}, {10, true, 9}, {1, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.row) + (c.lastRowWritten ? " with row 25 written" : ""));
    const CursorState cursor{c.row, 33, CursorShape::Underline};
    const ShownScreen view =
        FitToRows(Numbered(Cell{}, c.lastRowWritten ? Cell{'x', 7} : Cell{}), cursor, 24);
    EXPECT_EQ(view.cursor, (CursorState{c.shownRow, 33, CursorShape::Underline}));
  }
  const CursorState cursor{25, 80, CursorShape::HalfBlock};
  EXPECT_EQ(FitToRows(Numbered(Cell{}, Cell{'x', 7}), cursor, 25).cursor, cursor);
}

}  // namespace
}  // namespace vexo
