// Which frames of a window's explosion a terminal is sent, and when: the pacer's
// arithmetic, then the terminal display on a real pty, by the test's clock.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <string_view>

#include "platform/terminal/FramePacer.h"
#include "platform/terminal/TerminalDisplay.h"
#include "support/Pty.h"
#include "support/TimedSession.h"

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

// xterm with TERM=xterm: it is asked for the reports that pace the frames.
const TerminalCapabilities kXterm{.colors = ColorMode::Sixteen,
                                  .cursor = CursorStyle::ShapeSequence,
                                  .backgroundErase = true,
                                  .eraseCharacters = true,
                                  .asksPalette = true};

ScreenGrid Blank() {
  ScreenGrid grid{};
  for (auto& line : grid) line.fill(Cell{' ', 0x7F});
  return grid;
}

std::size_t Count(const std::string& bytes, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
  return count;
}

// A window's explosion on a terminal that reports each frame as shown: every
// frame is drawn and kept on the screen for a whole period.
TEST(FramePacing, FramesReportedInTimeAreEachShownForAPeriod) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  // tmux's answers to the start's questions.
  pty.Write("\x1b[?1;2c\x1b[0n");
  ASSERT_TRUE(pty.AwaitUnread(1));
  timed.session.ReadInput();
  pty.ReadAvailable();
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  for (std::uint8_t frame = 0; frame < 5; ++frame) {
    // The terminal's report, there by the time it is asked for.
    pty.Write("\x1b[0n");
    ASSERT_TRUE(pty.AwaitUnread(4));
    grid[1][frame] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
  }
  EXPECT_EQ(timed.clock.Now() - start, 5 * kFramePeriod);
  const std::string sent = pty.ReadAvailable();
  EXPECT_EQ(Count(sent, "\x1b[5n"), 5u) << "a report asked after each frame";
  EXPECT_EQ(Count(sent, "#"), 5u) << "each frame drawn, one cell more each time";
}

// A terminal that does not report a frame as shown in its time gets no more
// frames of that window: the window itself comes next, at once.
TEST(FramePacing, FramesStopWhereTheReportDoesNotComeBack) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  pty.ReadAvailable();
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  for (std::uint8_t frame = 0; frame < 30; ++frame) {
    grid[1][frame] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
  }
  EXPECT_EQ(timed.clock.Now() - start, kFramePeriod) << "only the first frame's report was waited for";
  std::string sent = pty.ReadAvailable();
  EXPECT_EQ(Count(sent, "\x1b[5n"), 1u) << "one frame drawn, one report asked";
  EXPECT_FALSE(sent.find("##") != std::string::npos) << "no later frame drawn";
  display.Present(grid, CursorState{});
  sent = pty.ReadAvailable();
  EXPECT_NE(sent.find(std::string(29, '#')), std::string::npos) << "the window drawn whole";
}

// A line that reports its speed is reckoned by it: while it still carries a
// frame, the frames that follow are not sent, and the pace goes on; once it has
// carried it, the next frame goes.
TEST(FramePacing, ASlowLineStillCarryingAFrameGetsNoNewOne) {
  testing::Pty pty;
  termios settings = pty.Settings();
  cfsetospeed(&settings, B1200);
  ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &settings), 0);
  testing::TimedSession timed(pty.slave(), pty.slave());
  TerminalSession& session = timed.session;
  TerminalDisplay display = timed.Display();
  // Whatever the start sent has long been carried.
  timed.clock.Advance(std::chrono::seconds(10));
  pty.ReadAvailable();
  ScreenGrid grid = Blank();
  const auto frame = [&](std::uint8_t column) {
    grid[1][column] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
    return pty.ReadAvailable();
  };
  const auto start = timed.clock.Now();
  const std::string first = frame(0);
  ASSERT_GT(first.size(), 1000u) << "the whole screen";
  // 120 bytes a second: a period carries 2 of them.
  EXPECT_NEAR(static_cast<double>(session.OutputBacklog()), static_cast<double>(first.size() - 2), 1.0);
  EXPECT_EQ(frame(1), "") << "sent while the line still carries the first";
  EXPECT_EQ(timed.clock.Now() - start, 2 * kFramePeriod);
  timed.clock.Advance(std::chrono::seconds(first.size() / 120 + 1));
  EXPECT_EQ(session.OutputBacklog(), 0u);
  EXPECT_EQ(Count(frame(2), "#"), 2u) << "the line free again: the frame with both new cells";
}

}  // namespace
}  // namespace vexo
