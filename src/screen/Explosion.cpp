#include "screen/Explosion.h"

#include "screen/WindowStyles.h"

namespace vexo {

// Rows and columns are whole and the window has room by the time these run, so
// every division floors.
int ExplosionStep(const DrawnWindow& window) {
  switch (window.explodeStyle) {
    case kExplodeInProportion: {
      const int step =
          window.bottom > window.top ? (window.right - window.left) / (window.bottom - window.top) : 0;
      return step < 1 ? 1 : step;
    }
    case kExplodeByThree: return 3;
    default: return 1;
  }
}

std::vector<FrameBox> ExplosionFrames(const DrawnWindow& window) {
  const int top = window.top;
  const int left = window.left;
  const int bottom = window.bottom;
  const int right = window.right;
  if (window.explodeStyle <= kDrawAtOnce || window.explodeStyle >= kExplodeStyleCount || bottom <= top ||
      right <= left)
    return {};

  const int step = ExplosionStep(window);
  int c1 = (right - left) / 2 + left;
  int c2 = c1;
  int r1 = (bottom - top) / 2 + top;
  int r2 = r1;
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
    frames.push_back({r1, c1, r2, c2});
  }
  return frames;
}

}  // namespace vexo
