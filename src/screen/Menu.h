// The highlight-bar selection menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/Colors.h"
#include "console/Console.h"
#include "screen/ColorPair.h"

namespace vexo {

// The items without the bar, and the one under it.
struct MenuColors {
  ColorPair normal{kLightGray, kBlack};
  ColorPair highlight{kBlack, kLightGray};
};

// One multiple-choice question: its choices, where they stand, their colours.
struct MenuRequest {
  // Entries 1 to count are shown; one the list does not hold shows as empty.
  std::vector<std::string> choices;
  int count = 0;
  // "C" (centred), "L" or "R"; upper-cased in place by the call.
  std::string justification = "C";
  // The edges of the area the list is placed in: reals, as the original's
  // callers keep them, which the call takes to the nearest whole column.
  float leftColumn = 1;
  float rightColumn = 80;
  int topRow = 1;
  MenuColors colors;
  // While a key is waited for, the cursor stands on the first character of the
  // highlighted entry and shows, for a screen reader that follows it; it is
  // hidden again and put back before anything else is written.
  bool cursorOnBar = false;
};

// Accepted: count 2 to 23, a known justification, the left column at least 1,
// the right one at most 80 and the top row 1 to 25; nothing else is tested.
bool MenuAccepts(const MenuRequest& request);

// Shows the choices and returns the one on which Enter was pressed, from 1 to
// count; nothing, with nothing drawn and the colours as they were, when the
// request is not accepted.
[[nodiscard]] std::optional<int> ChooseFromMenu(Console& console, MenuRequest& request);

}  // namespace vexo
