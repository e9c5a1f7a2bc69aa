// Small pieces several screens share: filling the shared window, drawing it in
// the menu colours, the key hint and the menu call.
#pragma once

#include <string>
#include <vector>

#include "console/Colors.h"
#include "flow/Questionnaire.h"
#include "screen/WindowStyles.h"

namespace vexo {

struct ColorPair {
  int foreground;
  int background;
};

struct WindowBox {
  float top;
  float left;
  float bottom;
  float right;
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

// Draws the shared window with the normal pair of the menu colours as its colours.
void DrawInMenuColors(Questionnaire& questionnaire);

// "Use ↑ and ↓ to select" at the given place, then a line end.
void WriteKeyHint(Console& console, int row, int column);

// A centred menu in the menu colours.
int ChooseMenuItem(Questionnaire& questionnaire, const std::vector<std::string>& items, float left,
                   float right, int top);

}  // namespace vexo
