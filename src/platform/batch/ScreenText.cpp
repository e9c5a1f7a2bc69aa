#include "platform/batch/ScreenText.h"

#include "platform/charsets/CodePage437.h"

namespace vexo {

std::string RowText(const ScreenGrid& grid, int row) {
  std::string text;
  for (const Cell& cell : grid[static_cast<std::size_t>(row - 1)]) AppendCp437AsUtf8(text, cell.character);
  return text;
}

std::string ScreenAsText(const ScreenGrid& grid) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string line = RowText(grid, row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace vexo
