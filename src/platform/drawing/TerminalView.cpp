#include "platform/drawing/TerminalView.h"

#include "platform/drawing/TerminalRows.h"

namespace vexo {

View ViewAt(TerminalSize size) {
  if (!size.Told()) return {};
  return {size.columns < kFewestColumns || size.rows < kFewestRows, ShownRows(size.rows)};
}

EdgeErase EdgeEraseAt(TerminalSize size) {
  // A BBS's pty or page length is its own idea of the caller's screen.
  if (!size.known || !size.Told()) return EdgeErase::OwnColours;
  const View view = ViewAt(size);
  const bool covers = !view.tooSmall && size.columns == kScreenColumns && size.rows == view.rows;
  return covers ? EdgeErase::AnyColour : EdgeErase::OwnColours;
}

SizeChange ChangeOfSize(const Drawing& drawn, TerminalSize arrived, SizeNews news) {
  if (arrived == drawn.size) return SizeChange::None;
  const View before = ViewAt(drawn.size), after = ViewAt(arrived);
  // The notice names the size it has.
  if (before.tooSmall || after.tooSmall) return SizeChange::Redraw;
  if (news == SizeNews::Resized) return SizeChange::Redraw;
  // The terminal had that size all along: the clear alone is right at any size.
  if (!drawn.sinceClear) return SizeChange::Refit;
  // Painted to edges that were not the terminal's, or drawn on rows past its
  // last, which landed on its last.
  if (drawn.paintedToEdges || after.rows < before.rows) return SizeChange::Redraw;
  return after == before ? SizeChange::None : SizeChange::Refit;
}

}  // namespace vexo
