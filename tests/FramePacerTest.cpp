#include <gtest/gtest.h>

#include "platform/terminal/FramePacer.h"

namespace vexo {
namespace {

using namespace std::chrono_literals;
using Time = FramePacer::TimePoint;

TEST(FramePacer, FramesFollowOneAnotherAtASteadyPaceAndAPauseStartsAfresh) {
  FramePacer pacer;
  const Time start{1s};
  EXPECT_EQ(pacer.Drawn(start), start + kFramePeriod);
  // Drawn before its time: the next is due a period after the last one.
  EXPECT_EQ(pacer.Drawn(start + 5ms), start + 2 * kFramePeriod);
  EXPECT_EQ(pacer.Drawn(start + 5s), start + 5s + kFramePeriod);
}

TEST(FramePacer, ATerminalBehindGetsNoMoreFramesOfThatWindow) {
  FramePacer pacer;
  EXPECT_TRUE(pacer.ShouldDraw());
  pacer.Drawn(Time{});
  pacer.Waited(true);
  EXPECT_TRUE(pacer.ShouldDraw());
  pacer.Drawn(Time{});
  pacer.Waited(false);
  EXPECT_FALSE(pacer.ShouldDraw());
  pacer.WindowShown();
  EXPECT_TRUE(pacer.ShouldDraw());
}

}  // namespace
}  // namespace vexo
