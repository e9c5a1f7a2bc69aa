// Which frames of a window's explosion a terminal is sent, and when: about sixty
// a second, each only once the terminal has reported the one before as shown.
// One that falls behind gets no more frames of that window: the window itself
// follows at once, never late behind frames nobody can see any more. Pure: the
// caller passes the time and what the terminal has reported.
#pragma once

#include <algorithm>
#include <chrono>

namespace vexo {

// About sixty frames a second: each frame of a window's explosion can be seen.
inline constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 60);

class FramePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // False once the terminal has fallen behind in this window's explosion.
  bool ShouldDraw() const { return !behind_; }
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
  void WindowShown() { behind_ = false; }

 private:
  TimePoint due_{};
  bool behind_ = false;
};

}  // namespace vexo
