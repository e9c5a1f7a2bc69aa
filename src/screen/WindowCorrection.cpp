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
  float WindowRequest::*field;
  float low;
  float high;
};

constexpr std::array<CoordinateRange, 4> kCoordinateRanges{{
    {&WindowRequest::top, 1, 22},
    {&WindowRequest::bottom, 3, 23},
    {&WindowRequest::right, 3, kScreenColumns},
    {&WindowRequest::left, 1, kScreenColumns},
}};

// Any other value of these fields becomes the replacement.
struct FieldRange {
  std::int16_t WindowRequest::*field;
  std::int16_t low;
  std::int16_t high;
  std::int16_t replacement;
};

constexpr std::array<FieldRange, 6> kFieldRanges{{
    {&WindowRequest::foreground, kBlack, kWhite, kLightGray},
    {&WindowRequest::background, kBlack, kLightGray, kBlack},
    {&WindowRequest::layout, 0, kLayoutCount - 1, kPlainBoxLayout},
    {&WindowRequest::frameStyle, 0, static_cast<std::int16_t>(kFrameSets.size() - 1), kSingleFrame},
    // Every negative shadow colour means no shadow and stays as it is.
    {&WindowRequest::shadowColor, std::numeric_limits<std::int16_t>::min(), kWhite, kBlack},
    {&WindowRequest::explodeStyle, 0, kExplodeStyleCount - 1, kDrawAtOnce},
}};

float Corrected(float value, const CoordinateRange& range) {
  // Written so that a coordinate that is not a number at all takes the low end.
  if (!(value >= range.low)) return range.low;
  if (value > range.high) return range.high;
  // Coordinates are whole; a fraction would put texts and boxes out of step.
  return std::floor(value);
}

}  // namespace

WindowRequest CorrectedWindow(const WindowRequest& window) {
  WindowRequest corrected = window;
  for (const CoordinateRange& range : kCoordinateRanges)
    corrected.*range.field = Corrected(corrected.*range.field, range);
  for (const FieldRange& range : kFieldRanges) {
    std::int16_t& value = corrected.*range.field;
    if (value < range.low || value > range.high) value = range.replacement;
  }
  const float room = corrected.right - corrected.left - 4;
  if (static_cast<float>(corrected.label.size()) > room) corrected.label.clear();
  return corrected;
}

}  // namespace vexo
