#include "screen/Centering.h"

#include <cmath>

#include "console/ScreenGrid.h"

namespace vexo {

void CenterOnRow(Console& console, std::string_view text, int row) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  const int length = static_cast<int>(text.size());
  // Texts longer than 78 characters would start left of column 1: they start there.
  int column =
      static_cast<int>(std::floor((static_cast<float>(kScreenColumns) - static_cast<float>(length)) / 2.0f));
  if (column < 1) column = 1;
  console.PlaceCursor(row, column);
  console.WriteLine(text);
}

void CenterBetween(Console& console, std::string_view text, int row, float left, float right) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  const float width = right - left;
  const auto length = static_cast<float>(text.size());
  if (length > width) return;
  const float column = left + std::floor((width - length) / 2.0f);
  console.PlaceCursor(row, static_cast<int>(column));
  console.WriteLine(text);
}

}  // namespace vexo
