#include "platform/drawing/TerminalRows.h"

#include <algorithm>

namespace vexo {
namespace {

// Nothing of it shows: no glyph, and the background black.
bool IsBlank(const Cell& cell) {
  const bool noGlyph = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return noGlyph && AttributeBackground(cell.attribute) == 0;
}

bool IsBlank(const ScreenGrid::value_type& line) {
  return std::all_of(line.begin(), line.end(), [](const Cell& cell) { return IsBlank(cell); });
}

}  // namespace

int ShownRows(int terminalRows) { return terminalRows < kScreenRows ? kFewestRows : kScreenRows; }

ShownScreen FitToRows(const ScreenGrid& grid, const CursorState& cursor, int shownRows) {
  if (shownRows >= kScreenRows) return {grid, cursor};
  const int first = IsBlank(grid[kScreenRows - 1]) ? 1 : 1 + kScreenRows - shownRows;
  ShownScreen shown{ScreenGrid{}, cursor};
  for (int row = 0; row < shownRows; ++row)
    shown.grid[static_cast<std::size_t>(row)] = grid[static_cast<std::size_t>(first - 1 + row)];
  shown.cursor.row = std::clamp(cursor.row - (first - 1), 1, shownRows);
  return shown;
}

}  // namespace vexo
