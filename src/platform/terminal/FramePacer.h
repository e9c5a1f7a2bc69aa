// Which frames of a window's explosion a terminal is sent, and when: about sixty
// a second, each only once the terminal has reported the one before as shown.
// Frames go only where the link is seen to keep up: a terminal that has not
// answered, or has not yet shown what it was sent, gets the window itself and
// no frames, so a link that does not answer never costs more than the window.
// One that falls behind gets no more frames of that window: the window itself
// follows at once, never late behind frames nobody can see any more. Pure: the
// caller passes the time and what the terminal has reported.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vexo {

// About sixty frames a second: each frame of a window's explosion can be seen.
inline constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 60);
// About the bytes of a small frame's outline: more than this still on its way is
// a line that has not carried the frame before.
inline constexpr std::size_t kFrameBacklog = 64;

// What the link has shown of itself.
struct LinkFacts {
  // The terminal has answered a report on what it has shown.
  bool answers = false;
  // The last report asked that has not come, while one may still come; 0 for none.
  std::uint64_t awaited = 0;
  // What a line that tells its speed or its queue still carries by them.
  std::size_t carrying = 0;
};

enum class FramePace {
  Draw,        // drawn, then the terminal's report on it waited for
  LeaveOut,    // the line still carries the frame before: this one left out, the pace kept
  WindowOnly,  // no more frames of this window: the window itself comes next
};

inline FramePace ChoosePace(const LinkFacts& link) {
  if (link.awaited != 0 || !link.answers) return FramePace::WindowOnly;
  return link.carrying > kFrameBacklog ? FramePace::LeaveOut : FramePace::Draw;
}

class FramePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // False once this window's explosion gets no more frames.
  bool ShouldDraw() const { return !behind_; }
  // No frame of this window drawn or left out yet: a report still on its way
  // from before may be waited for first, for a period.
  bool Starting() const { return !started_; }
  // What this frame is to be, from what the link has shown.
  FramePace Pace(const LinkFacts& link) {
    started_ = true;
    const FramePace pace = ChoosePace(link);
    if (pace == FramePace::WindowOnly) behind_ = true;
    return pace;
  }
  // The frame has been sent at now: the time until which it is shown, and by
  // which the terminal's report on it must come. Frames that follow one another
  // keep a steady pace; after a pause the first is shown for a whole period.
  TimePoint Drawn(TimePoint now) {
    due_ = std::max(now, due_) + kFramePeriod;
    return due_;
  }
  // The wait for the report is over.
  void Waited(bool reportCame) { behind_ = !reportCame; }
  bool IsBehind() const { return behind_; }
  // The window is whole: the next explosion starts afresh.
  void WindowShown() {
    behind_ = false;
    started_ = false;
  }

 private:
  TimePoint due_{};
  bool behind_ = false;
  bool started_ = false;
};

}  // namespace vexo
