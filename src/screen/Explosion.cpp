#include "screen/Explosion.h"

#include <cmath>

#include "screen/WindowStyles.h"

namespace vexo {

float ExplosionStep(const WindowRequest& window) {
  switch (window.explodeStyle) {
    case kExplodeInProportion: {
      const float step = std::floor((window.right - window.left) / (window.bottom - window.top));
      return step < 1 ? 1 : step;
    }
    case kExplodeByThree: return 3;
    default: return 1;
  }
}

std::vector<FrameBox> ExplosionFrames(const WindowRequest& window) {
  const float top = window.top;
  const float left = window.left;
  const float bottom = window.bottom;
  const float right = window.right;
  if (window.explodeStyle <= kDrawAtOnce || window.explodeStyle >= kExplodeStyleCount || bottom <= top ||
      right <= left)
    return {};

  const float step = ExplosionStep(window);
  float c1 = std::floor((right - left) / 2 + left);
  float c2 = c1;
  float r1 = std::floor((bottom - top) / 2 + top);
  float r2 = r1;
  std::vector<FrameBox> frames;
  while (c1 > left + 1 || r1 > top + 1) {
    if (c1 > left) c1 -= step;
    if (c2 < right) c2 += step;
    if (r1 > top) r1 -= 1;
    if (r2 < bottom) r2 += 1;
    if (c1 < left) {
      c1 = left;
      c2 = right;
    }
    // A right edge can step past the window while the left edge sits exactly on
    // left; it is held at the border so that no frame leaves the window.
    if (c2 > right) c2 = right;
    frames.push_back(
        {static_cast<int>(r1), static_cast<int>(c1), static_cast<int>(r2), static_cast<int>(c2)});
  }
  return frames;
}

}  // namespace vexo
