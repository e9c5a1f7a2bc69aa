// Where a selection menu puts its highlight bar and its left- or
// right-justified entries, in whole columns. The bar depends only on the widest
// entry and the two columns, never on the justification or on the entry under it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexo {

struct MenuBar {
  int column;
  int width;
  friend bool operator==(const MenuBar&, const MenuBar&) = default;
};

// Length of the longest of entries 1 to count; 0 when all are empty. Entries
// the list does not hold count as empty.
std::size_t WidestEntry(const std::vector<std::string>& choices, int count);

// The bar starts one column left of the point halfway between the columns less
// the widest entry, a half going to the even column.
MenuBar PlaceBar(int leftColumn, int rightColumn, std::size_t widest);

// The entry's last character falls in column rightColumn - 1.
int RightEntryColumn(int rightColumn, std::size_t length);

// A request's real column as a whole one, the nearest (a half going to the even
// one); a value too far off to be held in an int still lies off the screen.
int ScreenPosition(float value);

}  // namespace vexo
