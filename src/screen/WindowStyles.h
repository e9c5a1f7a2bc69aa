// The numbered choices of a window: its layout of separator lines and divider,
// the style of its lines and how it explodes. A window takes them as numbers, so
// any other value can reach it and is corrected there.
#pragma once

#include <cstdint>

namespace vexo {

enum WindowLayout : std::int16_t {
  kPlainBoxLayout,
  kHeaderAndFooterLayout,
  kHeaderLayout,
  kFooterLayout,
  kTwoColumnsLayout,
  kTwoRowsLayout,
  kFourPanesLayout,
  kHeaderOverTwoColumnsLayout,
  kTwoColumnsOverFooterLayout,
  kHeaderColumnsAndFooterLayout,
  kLayoutCount,
};

enum FrameStyle : std::int16_t {
  kSingleFrame,
  kDoubleFrame,
  kDoubleSidesFrame,
  kDoubleTopAndBottomFrame,
  kDoubleOuterFrame,  // with single inner lines
  kSingleOuterFrame,  // with double inner lines
  kFrameStyleCount,
};

// How far the box widens at each side per frame as it grows from the centre.
enum ExplodeStyle : std::int16_t {
  kDrawAtOnce,
  kExplodeInProportion,  // the window's width over its height
  kExplodeByThree,
  kExplodeByOne,
  kExplodeStyleCount,
};

}  // namespace vexo
