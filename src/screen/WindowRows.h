// The row texts of a window: which kind of row each layout puts on each window
// row, and the text of each kind in a frame set.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen/FrameSet.h"
#include "screen/WindowStyles.h"

namespace vexo {

enum class RowKind {
  Top,
  TopDivided,
  Bottom,
  BottomDivided,
  Empty,
  EmptyDivided,
  Separator,
  SeparatorCrossed,
  SeparatorDividerBelow,
  SeparatorDividerAbove,
};

inline constexpr std::size_t kRowKindCount = static_cast<std::size_t>(RowKind::SeparatorDividerAbove) + 1;

// The kinds of rows 1 to height of a layout (0 to 9). Where two rules name the
// same row the later one holds; a rule naming a row outside the window is
// ignored, so a window shorter than its layout still gets height rows.
std::vector<RowKind> LayoutRowKinds(int layout, int height);

// One row, interiorWidth + 2 characters long. With no interior at all there is
// no room for a divider, and a divided kind is drawn without it.
std::string ComposeRow(const FrameSet& frame, RowKind kind, int interiorWidth);

std::vector<std::string> ComposeWindowRows(const FrameSet& frame, int layout, int height, int interiorWidth);

}  // namespace vexo
