#include "platform/TeeDisplay.h"

namespace vexo {

void TeeDisplay::Finish(const ScreenGrid& grid, const CursorState& cursor) {
  shown_->Finish(grid, cursor);
  copy_->Finish(grid, cursor);
}

}  // namespace vexo
