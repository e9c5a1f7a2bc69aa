#include "platform/TeeDisplay.h"

#include <unistd.h>

namespace vexo {

void TeeDisplay::Finish(const ScreenGrid& grid, const CursorState& cursor) {
  shown_->Finish(grid, cursor);
  copy_->Finish(grid, cursor);
}

TeeDisplay::Descriptor::~Descriptor() {
  if (fd >= 0) close(fd);
}

}  // namespace vexo
