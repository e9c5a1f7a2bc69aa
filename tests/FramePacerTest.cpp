// Which frames of a window's explosion a terminal is sent, and when: the pacer's
// arithmetic, then the terminal display on a real pty, by the test's clock.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <string>

#include "platform/terminal/FramePacer.h"
#include "platform/terminal/TerminalDisplay.h"
#include "support/Pty.h"
#include "support/TimedSession.h"
#include "support/VirtualTerminal.h"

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

// The cells of row 2 the frames have filled, as the terminal shows them.
int Filled(const testing::VirtualTerminal& terminal) {
  int filled = 0;
  for (int column = 1; column <= kScreenColumns; ++column)
    filled += terminal.At(2, column).glyph == U'#' ? 1 : 0;
  return filled;
}

// How often the terminal was asked to report that what it was sent is shown.
long Reports(const testing::VirtualTerminal& terminal) {
  return std::count(terminal.queries().begin(), terminal.queries().end(), "\x1b[5n");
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
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  const long asked = Reports(terminal);
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  for (std::uint8_t frame = 0; frame < 5; ++frame) {
    // The terminal's report, there by the time it is asked for.
    pty.Write("\x1b[0n");
    ASSERT_TRUE(pty.AwaitUnread(4));
    grid[1][frame] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
    terminal.Feed(pty.ReadAvailable());
    EXPECT_EQ(Filled(terminal), frame + 1) << "each frame drawn";
  }
  EXPECT_EQ(timed.clock.Now() - start, 5 * kFramePeriod);
  EXPECT_EQ(Reports(terminal) - asked, 5) << "a report asked after each frame";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

// A terminal that does not report a frame as shown in its time gets no more
// frames of that window: the window itself comes next, at once.
TEST(FramePacing, FramesStopWhereTheReportDoesNotComeBack) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  const long asked = Reports(terminal);
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  for (std::uint8_t frame = 0; frame < 30; ++frame) {
    grid[1][frame] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
  }
  EXPECT_EQ(timed.clock.Now() - start, kFramePeriod) << "only the first frame's report was waited for";
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Reports(terminal) - asked, 1) << "one frame drawn, one report asked";
  EXPECT_EQ(Filled(terminal), 1) << "no later frame drawn";
  display.Present(grid, CursorState{});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Filled(terminal), 30) << "the window drawn whole";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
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
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  ScreenGrid grid = Blank();
  // What the frame put on the line, which the terminal then shows.
  const auto frame = [&](std::uint8_t column) {
    grid[1][column] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
    const std::string sent = pty.ReadAvailable();
    terminal.Feed(sent);
    return sent;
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
  frame(2);
  EXPECT_EQ(Filled(terminal), 3) << "the line free again: the frame with both new cells";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

}  // namespace
}  // namespace vexo
