// The window parameters as they are drawn: out-of-range fields replaced and a
// label that does not fit dropped.
#pragma once

#include "screen/Window.h"

namespace vexo {

// Fields are corrected in the order top, bottom, right, left, foreground,
// background, layout, frameStyle, shadowColor, explodeStyle; then the label is
// dropped whole when longer than right - left - 4.
WindowRequest CorrectedWindow(const WindowRequest& window);

}  // namespace vexo
