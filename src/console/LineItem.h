// The one item an answer line gives: what the form sees of what was typed.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

struct LineItem {
  std::string item;
  // Something other than blanks follows the item: the line must be typed again.
  bool redo = false;
};

// Leading blanks and tabs are skipped. A quoted item runs to the next quote or
// the end of the line, blanks kept; any other item runs to the first comma or
// the end, without its trailing blanks.
LineItem TakeItem(std::string_view line);

}  // namespace vexo
