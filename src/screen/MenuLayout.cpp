#include "screen/MenuLayout.h"

#include <cmath>

namespace vexo {

std::size_t WidestEntry(const std::vector<std::string>& choices, int count) {
  std::size_t widest = 0;
  for (int entry = 1; entry <= count && static_cast<std::size_t>(entry) <= choices.size(); ++entry) {
    const std::size_t length = choices[static_cast<std::size_t>(entry - 1)].size();
    if (length > widest) widest = length;
  }
  return widest;
}

float BarBase(float leftColumn, float rightColumn, std::size_t widest) {
  return leftColumn + (rightColumn - leftColumn - 1 - static_cast<float>(widest)) / 2;
}

MenuBar PlaceBar(float leftColumn, float rightColumn, std::size_t widest) {
  // Rounded to nearest, a half going to the even column (the default rounding mode);
  // rint does it inline, where nearbyint is a call into the maths library.
  const float column = std::rint(BarBase(leftColumn, rightColumn, widest) - 1);
  return {column, static_cast<int>(widest) + 2};
}

float LeftEntryColumn(float leftColumn) { return std::rint(leftColumn); }

float RightEntryColumn(float rightColumn, std::size_t length) {
  return std::rint(rightColumn - static_cast<float>(length));
}

int ScreenPosition(float value) {
  // Far enough off the screen to be refused, near enough to fit an int.
  constexpr float kOffScreen = 32768;
  if (!(value > -kOffScreen)) return -static_cast<int>(kOffScreen);
  if (value > kOffScreen) return static_cast<int>(kOffScreen);
  return static_cast<int>(value);
}

}  // namespace vexo
