// Where a selection menu puts its highlight bar and its left- or
// right-justified entries. The bar depends only on the widest entry and the two
// columns, never on the justification or on the entry under it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexo {

struct MenuBar {
  float column;
  int width;
  friend bool operator==(const MenuBar&, const MenuBar&) = default;
};

// Length of the longest of entries 1 to count; 0 when all are empty. Entries
// the list does not hold count as empty.
std::size_t WidestEntry(const std::vector<std::string>& choices, int count);

// A real: the bar column is rounded from it.
float BarBase(float leftColumn, float rightColumn, std::size_t widest);

MenuBar PlaceBar(float leftColumn, float rightColumn, std::size_t widest);

float LeftEntryColumn(float leftColumn);
// The entry's last character falls in column rightColumn - 1.
float RightEntryColumn(float rightColumn, std::size_t length);

// A column or row for the console, which refuses what lies off the screen; a
// value too far off to be held in an int still gets a refusal.
int ScreenPosition(float value);

}  // namespace vexo
