// Small pieces several screens share: filling the shared window, drawing it in
// the menu colours, the key hint and the menu call.
#pragma once

#include <string>
#include <vector>

#include "console/Colors.h"
#include "flow/Questionnaire.h"
#include "screen/ColorPair.h"
#include "screen/WindowStyles.h"

namespace vexo {

// Screen rows and columns of a window's borders.
struct WindowBox {
  int top;
  int left;
  int bottom;
  int right;
};

// A window of the main sequence; every one explodes from its centre.
struct WindowPlan {
  WindowBox box;
  ColorPair colors;
  WindowLayout layout;
  FrameStyle frameStyle;
  int shadowColor;
  std::string label;
};

// Sets every field of the window.
void SetWindow(WindowRequest& window, const WindowPlan& plan);

// The review's and the closing screen's full-width window, its texts in a
// brighter colour than its frame (both the monochrome pair on a monochrome
// display), the text colour set.
void OpenFullWidthWindow(Questionnaire& questionnaire, ColorPair window, ColorPair text, const char* label);

// Opens the shared window with the normal pair of the menu colours as its colours.
void OpenInMenuColors(Questionnaire& questionnaire);

// "Use ↑ and ↓ to select" at the given place, which only a screen shows.
void DrawKeyHint(Face& face, int row, int column);

// A centred menu in the menu colours; the index of the item chosen, from 0.
std::size_t ChooseMenuItem(Questionnaire& questionnaire, const std::vector<std::string>& items,
                           MenuPlace place);

}  // namespace vexo
