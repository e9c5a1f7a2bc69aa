#include "platform/terminal/TerminalScreen.h"

namespace vexo {

void TerminalScreen::Fit(const TerminalSize& size) {
  size_ = size;
  view_ = ViewAt(size);
  edgeErase_ = EdgeEraseAt(size);
  renderer_.SetTerminalRows(view_.rows);
  renderer_.SetEdgeErase(edgeErase_);
}

void TerminalScreen::Take(const ScreenGrid& grid, const CursorState& cursor) {
  grid_ = grid;
  cursor_ = cursor;
  haveFrame_ = true;
}

bool TerminalScreen::SetNotice(Notice notice) {
  if (notice_ == notice) return false;
  notice_ = std::move(notice);
  return true;
}

ShownScreen TerminalScreen::Shown() const {
  ShownScreen shown = FitToRows(grid_, cursor_, view_.rows);
  if (!notice_.text.empty()) LayNotice(shown.grid, view_.rows, notice_.text, notice_.attribute);
  return shown;
}

std::string TerminalScreen::Frame() {
  const ShownScreen shown = Shown();
  return renderer_.Frame(shown.grid, shown.cursor);
}

std::string TerminalScreen::SizeNotice(std::string_view leaveKey) {
  return renderer_.SizeNotice(size_.columns, size_.rows, leaveKey);
}

std::string TerminalScreen::End() { return renderer_.End(Shown().cursor); }

}  // namespace vexo
