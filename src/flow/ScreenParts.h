// Small pieces several screens share: filling the shared window, drawing it in
// the menu colours, the key hint and the menu call.
#pragma once

#include <string>
#include <vector>

#include "flow/Questionnaire.h"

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

// Sets every field of the window; every window of the main sequence explodes
// from its centre (style 1).
void SetWindow(WindowSpec& window, WindowBox box, ColorPair colors, int layout, int frameStyle,
               int shadowColor, std::string label);

// Draws the shared window with the normal pair of the menu colours as its colours.
void DrawInMenuColors(Questionnaire& q);

// "Use ↑ and ↓ to select" at the given place, then a line end.
void WriteKeyHint(Console& console, int row, int column);

// A centred menu in the menu colours.
int ChooseMenuItem(Questionnaire& q, const std::vector<std::string>& items, float left, float right, int top);

}  // namespace vexo
