#include "screen/MenuLayout.h"

#include <cmath>

namespace vexo {
namespace {

// Half of `twice`, rounded to the nearest whole number, a half going to the even one.
int HalfToEven(int twice) {
  if (twice % 2 == 0) return twice / 2;
  const int below = (twice - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}

}  // namespace

std::size_t WidestEntry(const std::vector<std::string>& choices, int count) {
  std::size_t widest = 0;
  for (int entry = 1; entry <= count && static_cast<std::size_t>(entry) <= choices.size(); ++entry) {
    const std::size_t length = choices[static_cast<std::size_t>(entry - 1)].size();
    if (length > widest) widest = length;
  }
  return widest;
}

MenuBar PlaceBar(int leftColumn, int rightColumn, std::size_t widest) {
  const int width = static_cast<int>(widest);
  // The bar's base is left + (right - left - 1 - widest) / 2, and the bar one column left of it.
  return {HalfToEven(leftColumn + rightColumn - 3 - width), width + 2};
}

int RightEntryColumn(int rightColumn, std::size_t length) { return rightColumn - static_cast<int>(length); }

int ScreenPosition(float value) {
  // Far enough off the screen to be refused, near enough to fit an int.
  constexpr float kOffScreen = 32768;
  if (!(value > -kOffScreen)) return -static_cast<int>(kOffScreen);
  if (value > kOffScreen) return static_cast<int>(kOffScreen);
  // Rounded to nearest, a half going to the even column (the default rounding mode);
  // rint does it inline, where nearbyint is a call into the maths library.
  return static_cast<int>(std::rint(value));
}

}  // namespace vexo
