#include "platform/batch/BatchDisplay.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/batch/AnsiArt.h"
#include "platform/batch/ScreenText.h"
#include "platform/drawing/BiosDataByte.h"

namespace vexo {

std::uint8_t BatchDisplay::ReadBiosByte(std::uint16_t position) { return BiosDataByte(position, color_); }

void BatchDisplay::Finish(const ScreenGrid& grid, const CursorState&) {
  if (finished_) return;
  finished_ = true;
  const std::string text = dump_ == ScreenDump::Ansi ? ScreenAsAnsiArt(grid) : ScreenAsText(grid);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd_, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ReportLostScreen(written < 0 ? errno : EIO);
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

void BatchDisplay::ReportLostScreen(int error) {
  shown_ = false;
  const std::string line = std::string("vexonode: standard output: ") + std::strerror(error) + "\n";
  [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace vexo
