#include "screen/WindowCorrection.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/Colors.h"
#include "console/ScreenGrid.h"
#include "screen/FrameSet.h"
#include "screen/WindowStyles.h"

namespace vexo {
namespace {

// A coordinate out of its range becomes the nearer end of it.
struct CoordinateRange {
  float WindowRequest::*given;
  int DrawnWindow::*drawn;
  float low;
  float high;
};

constexpr std::array<CoordinateRange, 4> kCoordinateRanges{{
    {&WindowRequest::top, &DrawnWindow::top, 1, 22},
    {&WindowRequest::bottom, &DrawnWindow::bottom, 3, 23},
    {&WindowRequest::right, &DrawnWindow::right, 3, kScreenColumns},
    {&WindowRequest::left, &DrawnWindow::left, 1, kScreenColumns},
}};

// Any other value of these fields becomes the replacement.
struct FieldRange {
  std::int16_t WindowRequest::*given;
  int DrawnWindow::*drawn;
  std::int16_t low;
  std::int16_t high;
  std::int16_t replacement;
};

constexpr std::array<FieldRange, 6> kFieldRanges{{
    {&WindowRequest::foreground, &DrawnWindow::foreground, kBlack, kWhite, kLightGray},
    {&WindowRequest::background, &DrawnWindow::background, kBlack, kLightGray, kBlack},
    {&WindowRequest::layout, &DrawnWindow::layout, 0, kLayoutCount - 1, kPlainBoxLayout},
    {&WindowRequest::frameStyle, &DrawnWindow::frameStyle, 0,
     static_cast<std::int16_t>(kFrameSets.size() - 1), kSingleFrame},
    // Every negative shadow colour means no shadow and stays as it is.
    {&WindowRequest::shadowColor, &DrawnWindow::shadowColor, std::numeric_limits<std::int16_t>::min(), kWhite,
     kBlack},
    {&WindowRequest::explodeStyle, &DrawnWindow::explodeStyle, 0, kExplodeStyleCount - 1, kDrawAtOnce},
}};

int Corrected(float value, const CoordinateRange& range) {
  // Written so that a coordinate that is not a number at all takes the low end.
  if (!(value >= range.low)) return static_cast<int>(range.low);
  if (value > range.high) return static_cast<int>(range.high);
  // Coordinates are whole; a fraction would put texts and boxes out of step.
  return static_cast<int>(std::floor(value));
}

}  // namespace

DrawnWindow CorrectedWindow(const WindowRequest& window) {
  DrawnWindow corrected{};
  for (const CoordinateRange& range : kCoordinateRanges)
    corrected.*range.drawn = Corrected(window.*range.given, range);
  for (const FieldRange& range : kFieldRanges) {
    const std::int16_t value = window.*range.given;
    corrected.*range.drawn = value < range.low || value > range.high ? range.replacement : value;
  }
  if (static_cast<int>(window.label.size()) <= corrected.right - corrected.left - 4)
    corrected.label = window.label;
  return corrected;
}

}  // namespace vexo
