#include "console/platform/TerminalDisplay.h"

#include <algorithm>

#include "console/platform/BiosData.h"

namespace vexo {
namespace {

// About sixty frames a second: each frame of a window's explosion can be seen.
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 60);
// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not taken the frame before.
constexpr std::size_t kFrameBacklog = 64;

}  // namespace

void TerminalDisplay::PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) {
  if (!animate_) return;
  // A slow line still carrying the frame before gets no new one: the window
  // itself, drawn after its frames, is never late behind stale ones.
  if (session_->OutputBacklog() <= kFrameBacklog) session_->Draw(grid, cursor);
  // Frames that follow one another keep a steady pace; after a pause the first
  // frame is shown for a whole period.
  nextFrame_ = std::max(std::chrono::steady_clock::now(), nextFrame_) + kFramePeriod;
  session_->Sleep(nextFrame_ - std::chrono::steady_clock::now());
}

void TerminalDisplay::Sound(const TuneSchedule& schedule) {
  session_->Bell();
  session_->Sleep(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(TuneSeconds(schedule))));
}

std::uint8_t TerminalDisplay::ReadBiosByte(std::uint16_t position) {
  return BiosDataByte(position, session_->capabilities().colors != ColorMode::Monochrome);
}

}  // namespace vexo
