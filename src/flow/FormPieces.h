// What the windows of typed answers share: their colours, the question column,
// and the message row with its refusals and its clearing.
#pragma once

#include <string_view>

#include "console/Colors.h"
#include "screen/ColorPair.h"

namespace vexo {

inline constexpr int kQuestionColumn = 8;
inline constexpr int kMessageRow = 20;
inline constexpr int kMessageColumn = 8;
// The last column most clears of the message line blank.
inline constexpr int kClearEnd = 66;

// A refusal: its words, and the column of the message row they start in.
struct Message {
  int column;
  std::string_view text;
};

inline constexpr Message kInputRequired{26, "Input is required"};

// White on blue, or black on white on a monochrome display.
constexpr ColorPair FormColors(bool colorMode) {
  return colorMode ? ColorPair{kWhite, kBlue} : ColorPair{kBlack, kLightGray};
}

}  // namespace vexo
