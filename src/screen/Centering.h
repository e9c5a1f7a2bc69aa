// Texts centred on the 80-column screen or between two columns; both write in
// the colours in force and end the line.
#pragma once

#include <string_view>

#include "console/Console.h"

namespace vexo {

inline constexpr std::string_view kScreenKitModule = "SCREEN";

void CenterOnRow(Console& console, std::string_view text, int row);

// Writes nothing when the text is longer than right - left.
void CenterBetween(Console& console, std::string_view text, int row, int left, int right);

}  // namespace vexo
