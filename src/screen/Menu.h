// The highlight-bar selection menu.
#pragma once

#include <string>
#include <vector>

#include "console/Console.h"

namespace vexo {

// Shows choices 1 to count and returns the one on which Enter was pressed, or 0
// when the parameters are refused. The justification ("C", "L" or "R") is
// upper-cased in place.
int ChooseFromMenu(Console& console, const std::vector<std::string>& choices, int count,
                   std::string& justification, float leftColumn, float rightColumn, int topRow,
                   int normalForeground, int normalBackground, int highlightForeground,
                   int highlightBackground);

}  // namespace vexo
