// The frames in which a window grows from its centre before it is drawn.
#pragma once

#include <vector>

#include "screen/WindowCorrection.h"

namespace vexo {

// Screen rows and columns of one frame's borders.
struct FrameBox {
  int top;
  int left;
  int bottom;
  int right;
  friend bool operator==(const FrameBox&, const FrameBox&) = default;
};

// Columns the box widens by at each side per frame; at least 1, so that a
// window taller than it is wide still finishes growing.
int ExplosionStep(const DrawnWindow& window);

// The frames, in order, of a corrected window; none for explodeStyle 0 or a
// window without height or width. No frame reaches past the window's right
// border.
std::vector<FrameBox> ExplosionFrames(const DrawnWindow& window);

}  // namespace vexo
