#include <gtest/gtest.h>

#include <ostream>

#include "screen/Explosion.h"

namespace vexo {

std::ostream& operator<<(std::ostream& out, const FrameBox& box) {
  return out << "rows " << box.top << "-" << box.bottom << " columns " << box.left << "-" << box.right;
}

namespace {

DrawnWindow Window(int top, int left, int bottom, int right, int explodeStyle) {
  return {
      .top = top, .left = left, .bottom = bottom, .right = right, .explodeStyle = explodeStyle, .label = {}};
}

TEST(Explosion, IntroductionWindowGrowsInEightFramesOfStepFour) {
  const DrawnWindow window = Window(5, 7, 21, 72, 1);
  EXPECT_EQ(ExplosionStep(window), 4);
  const std::vector<FrameBox> expected = {{12, 35, 14, 43}, {11, 31, 15, 47}, {10, 27, 16, 51},
                                          {9, 23, 17, 55},  {8, 19, 18, 59},  {7, 15, 19, 63},
                                          {6, 11, 20, 67},  {5, 7, 21, 71}};
  EXPECT_EQ(ExplosionFrames(window), expected);
}

TEST(Explosion, FooterWindowGrowsInFourFramesOfStepSix) {
  const DrawnWindow window = Window(7, 20, 15, 70, 1);
  EXPECT_EQ(ExplosionStep(window), 6);
  const std::vector<FrameBox> expected = {
      {10, 39, 12, 51}, {9, 33, 13, 57}, {8, 27, 14, 63}, {7, 21, 15, 69}};
  EXPECT_EQ(ExplosionFrames(window), expected);
}

TEST(Explosion, LeftEdgePassingTheBorderSnapsTheBoxToTheWindowWidth) {
  const std::vector<FrameBox> frames = ExplosionFrames(Window(5, 1, 21, 80, 1));
  ASSERT_EQ(frames.size(), 10u);
  EXPECT_EQ(frames[8], (FrameBox{5, 4, 21, 76}));
  EXPECT_EQ(frames[9], (FrameBox{5, 1, 21, 80}));
}

TEST(Explosion, StepDependsOnTheStyle) {
  struct Case {
    int style;
    int step;
  };
  for (const Case& c : {Case{1, 6}, Case{2, 3}, Case{3, 1}})
    EXPECT_EQ(ExplosionStep(Window(7, 20, 15, 70, c.style)), c.step) << c.style;
  // A window taller than it is wide would get a step of 0 and never finish growing.
  EXPECT_EQ(ExplosionStep(Window(5, 10, 20, 15, 1)), 1);
}

TEST(Explosion, NoFramesAtOnceOrForAWindowWithoutRoom) {
  EXPECT_TRUE(ExplosionFrames(Window(7, 20, 15, 70, 0)).empty());
  EXPECT_TRUE(ExplosionFrames(Window(15, 20, 7, 70, 1)).empty());
  EXPECT_TRUE(ExplosionFrames(Window(7, 70, 15, 20, 2)).empty());
  EXPECT_TRUE(ExplosionFrames(Window(7, 20, 7, 70, 3)).empty());
}

TEST(Explosion, RightEdgeSteppingPastTheWindowIsHeldAtItsBorder) {
  // The left edge lands exactly on the border after one step of 3 while the
  // rows still grow; the right edge would go on to column 19.
  const std::vector<FrameBox> expected = {{9, 10, 11, 16}, {8, 10, 12, 17}, {7, 10, 13, 17}, {6, 10, 14, 17}};
  EXPECT_EQ(ExplosionFrames(Window(5, 10, 15, 17, 2)), expected);
}

TEST(Explosion, EveryFrameLiesInsideItsWindowAndTheLastNearlyFillsIt) {
  struct Case {
    int top, left, bottom, right;
  };
  for (const Case& c : {Case{5, 10, 15, 17}, Case{5, 73, 15, 80}, Case{5, 10, 20, 15}, Case{1, 1, 23, 80},
                        Case{10, 40, 11, 41}, Case{3, 1, 23, 3}, Case{12, 2, 14, 79}, Case{5, 6, 21, 72}}) {
    for (int style = 1; style <= 3; ++style) {
      const std::vector<FrameBox> frames = ExplosionFrames(Window(c.top, c.left, c.bottom, c.right, style));
      for (const FrameBox& box : frames) {
        EXPECT_GE(box.top, c.top) << box;
        EXPECT_LE(box.bottom, c.bottom) << box;
        EXPECT_GE(box.left, c.left) << box;
        EXPECT_LE(box.right, c.right) << box << " style " << style;
        EXPECT_LT(box.top, box.bottom) << box;
        EXPECT_LT(box.left, box.right) << box;
      }
      // A window of two rows and two columns is already within one of its centre.
      const bool tiny = c.bottom - c.top < 2 && c.right - c.left < 2;
      ASSERT_EQ(frames.empty(), tiny);
      if (tiny) continue;
      EXPECT_LE(frames.back().left, c.left + 1) << frames.back();
      EXPECT_LE(frames.back().top, c.top + 1) << frames.back();
    }
  }
}

}  // namespace
}  // namespace vexo
