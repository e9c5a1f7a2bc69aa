#include "platform/drawing/TerminalRows.h"

#include <algorithm>

namespace vexo {
namespace {

// A blank holds nothing to read, whatever its colour: a screen cleared in colour
// is still empty.
bool HasNoGlyph(const Cell& cell) {
  return cell.character == ' ' || cell.character == 0 || cell.character == 255;
}

bool HoldsNoText(const ScreenGrid::value_type& line) {
  return std::all_of(line.begin(), line.end(), [](const Cell& cell) { return HasNoGlyph(cell); });
}

}  // namespace

int ShownRows(int terminalRows) { return terminalRows < kScreenRows ? kFewestRows : kScreenRows; }

ShownScreen FitToRows(const ScreenGrid& grid, const CursorState& cursor, int shownRows) {
  if (shownRows >= kScreenRows) return {grid, cursor};
  const int first = HoldsNoText(grid[kScreenRows - 1]) ? 1 : 1 + kScreenRows - shownRows;
  ShownScreen shown{ScreenGrid{}, cursor};
  for (int row = 0; row < shownRows; ++row)
    shown.grid[static_cast<std::size_t>(row)] = grid[static_cast<std::size_t>(first - 1 + row)];
  shown.cursor.row = std::clamp(cursor.row - (first - 1), 1, shownRows);
  return shown;
}

void LayNotice(ScreenGrid& shown, int shownRows, std::string_view text, std::uint8_t attribute) {
  auto& line = shown[static_cast<std::size_t>(std::clamp(shownRows, 1, kScreenRows) - 1)];
  // A coloured row with no text hides nothing under the notice.
  if (!HoldsNoText(line)) return;
  text = text.substr(0, std::min<std::size_t>(text.size(), kScreenColumns));
  const std::size_t first = (kScreenColumns - text.size()) / 2;
  for (std::size_t at = 0; at < text.size(); ++at)
    line[first + at] = Cell{static_cast<std::uint8_t>(text[at]), attribute};
}

}  // namespace vexo
