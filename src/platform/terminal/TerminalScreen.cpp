#include "platform/terminal/TerminalScreen.h"

namespace vexo {

void TerminalScreen::Fit(const TerminalSize& size) {
  tooSmall_ = false;
  shownRows_ = kScreenRows;
  if (size.columns != 0 && size.rows != 0) {
    columns_ = size.columns;
    rows_ = size.rows;
    tooSmall_ = size.tooSmall;
    shownRows_ = ShownRows(rows_);
  }
  renderer_.SetTerminalRows(shownRows_, !size.known || size.rows > shownRows_);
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
  ShownScreen shown = FitToRows(grid_, cursor_, shownRows_);
  if (!notice_.text.empty()) LayNotice(shown.grid, shownRows_, notice_.text, notice_.attribute);
  return shown;
}

std::string TerminalScreen::Frame() {
  const ShownScreen shown = Shown();
  return renderer_.Frame(shown.grid, shown.cursor);
}

std::string TerminalScreen::SizeNotice(std::string_view leaveKey) {
  return renderer_.SizeNotice(columns_, rows_, leaveKey);
}

std::string TerminalScreen::End() { return renderer_.End(Shown().cursor); }

}  // namespace vexo
