#include "screen/Centering.h"

#include "console/ScreenGrid.h"

namespace vexo {

void CenterOnRow(Console& console, std::string_view text, int row) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  const int length = static_cast<int>(text.size());
  // Texts longer than 78 characters would start left of column 1: they start there.
  const int column = length < kScreenColumns - 1 ? (kScreenColumns - length) / 2 : 1;
  console.PlaceCursor(row, column);
  console.WriteLine(text);
}

void CenterBetween(Console& console, std::string_view text, int row, int left, int right) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  const int width = right - left;
  const auto length = static_cast<int>(text.size());
  if (length > width) return;
  console.PlaceCursor(row, left + (width - length) / 2);
  console.WriteLine(text);
}

}  // namespace vexo
