// Framed windows: a box of code page 437 lines with an optional layout of
// separators and divider, an explosion from the centre, a shadow and a label.
#pragma once

#include <cstdint>
#include <string>

#include "console/Console.h"
#include "screen/WindowStyles.h"

namespace vexo {

struct WindowRequest {
  // Screen rows and columns of the borders; reals that hold whole numbers.
  float top = 1;
  float left = 1;
  float bottom = 3;
  float right = 3;
  std::int16_t foreground = 7;
  std::int16_t background = 0;
  std::int16_t layout = kPlainBoxLayout;    // a WindowLayout
  std::int16_t frameStyle = kSingleFrame;   // a FrameStyle
  std::int16_t shadowColor = -1;            // negative: no shadow
  std::int16_t explodeStyle = kDrawAtOnce;  // an ExplodeStyle
  std::string label;
};

// Leaves the colours at the window's (corrected) foreground on background.
void DrawWindow(Console& console, const WindowRequest& window);

}  // namespace vexo
