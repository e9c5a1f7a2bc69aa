// The window parameters as they are drawn: out-of-range fields replaced, the
// rows and columns whole, and a label that does not fit dropped.
#pragma once

#include <string>

#include "screen/Window.h"
#include "screen/WindowStyles.h"

namespace vexo {

struct DrawnWindow {
  int top = 1;
  int left = 1;
  int bottom = 3;
  int right = 3;
  int foreground = 7;
  int background = 0;
  int layout = kPlainBoxLayout;
  int frameStyle = kSingleFrame;
  int shadowColor = -1;  // negative: no shadow
  int explodeStyle = kDrawAtOnce;
  std::string label;
};

// Fields are corrected in the order top, bottom, right, left, foreground,
// background, layout, frameStyle, shadowColor, explodeStyle; then the label is
// dropped whole when longer than right - left - 4.
DrawnWindow CorrectedWindow(const WindowRequest& window);

}  // namespace vexo
