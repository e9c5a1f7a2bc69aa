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

TEST(FramePacer, FramesGoOnlyWhereTheLinkIsSeenToKeepUp) {
  struct Case {
    const char* what;
    LinkFacts link;
    FramePace pace;
  };
  const Case cases[] = {
      {"never asked or never answered", {}, FramePace::WindowOnly},
      {"the start's report still on its way", {.answers = false, .awaited = 1}, FramePace::WindowOnly},
      {"answered before, a report still on its way", {.answers = true, .awaited = 7}, FramePace::WindowOnly},
      {"everything answered", {.answers = true}, FramePace::Draw},
      {"a frame's outline still on the line", {.answers = true, .carrying = kFrameBacklog}, FramePace::Draw},
      {"more than a frame's outline on the line",
       {.answers = true, .carrying = kFrameBacklog + 1},
       FramePace::LeaveOut},
      {"a line that takes no more",
       {.answers = true, .carrying = static_cast<std::size_t>(-1)},
       FramePace::LeaveOut},
      {"silent, whatever the line carries", {.answers = false, .carrying = 1000}, FramePace::WindowOnly},
  };
  for (const Case& it : cases) EXPECT_EQ(ChoosePace(it.link), it.pace) << it.what;
}

TEST(FramePacer, FramesFollowOneAnotherAtASteadyPaceAndAPauseStartsAfresh) {
  FramePacer pacer;
  const Time start{1s};
  EXPECT_EQ(pacer.Drawn(start), start + kFramePeriod);
  // Drawn before its time: the next is due a period after the last one.
  EXPECT_EQ(pacer.Drawn(start + 5ms), start + 2 * kFramePeriod);
  EXPECT_EQ(pacer.Drawn(start + 5s), start + 5s + kFramePeriod);
}

TEST(FramePacer, AWindowWithoutItsFramesOrBehindGetsNoMoreAndTheNextStartsAfresh) {
  const LinkFacts keepsUp{.answers = true};
  for (const bool late : {true, false}) {
    SCOPED_TRACE(late ? "a report too late" : "a terminal that has not answered");
    FramePacer pacer;
    EXPECT_TRUE(pacer.Starting());
    EXPECT_EQ(pacer.Pace(keepsUp), FramePace::Draw);
    EXPECT_FALSE(pacer.Starting());
    pacer.Drawn(Time{});
    pacer.Waited(true);
    EXPECT_TRUE(pacer.ShouldDraw());
    if (late) {
      pacer.Drawn(Time{});
      pacer.Waited(false);
    } else {
      EXPECT_EQ(pacer.Pace(LinkFacts{}), FramePace::WindowOnly);
    }
    EXPECT_FALSE(pacer.ShouldDraw());
    pacer.WindowShown();
    EXPECT_TRUE(pacer.ShouldDraw());
    EXPECT_TRUE(pacer.Starting());
  }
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

// A window's explosion of that many frames, each filling one more cell of row 2.
void Explode(TerminalDisplay& display, ScreenGrid& grid, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    grid[1][static_cast<std::size_t>(frame)] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
  }
}

// How often the terminal was asked to report that what it was sent is shown.
long Reports(const testing::VirtualTerminal& terminal) {
  return std::count(terminal.queries().begin(), terminal.queries().end(), "\x1b[5n");
}

// tmux's answers to the start's questions, read by the session; false when
// they never reached it.
bool AnswerTheStart(testing::Pty& pty, TerminalSession& session) {
  pty.Write("\x1b[?1;2c\x1b[0n");
  if (!pty.AwaitUnread(1)) return false;
  session.ReadInput();
  return true;
}

// A window's explosion on a terminal that reports each frame as shown: every
// frame is drawn and kept on the screen for a whole period.
TEST(FramePacing, FramesReportedInTimeAreEachShownForAPeriod) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  ASSERT_TRUE(AnswerTheStart(pty, timed.session));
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

// A terminal that has answered before but does not report a frame as shown in
// its time gets no more frames of that window: the window itself comes next, at
// once.
TEST(FramePacing, FramesStopWhereTheReportDoesNotComeBack) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  ASSERT_TRUE(AnswerTheStart(pty, timed.session));
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  const long asked = Reports(terminal);
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  Explode(display, grid, 30);
  EXPECT_EQ(timed.clock.Now() - start, kFramePeriod) << "only the first frame's report was waited for";
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Reports(terminal) - asked, 1) << "one frame drawn, one report asked";
  EXPECT_EQ(Filled(terminal), 1) << "no later frame drawn";
  display.Present(grid, CursorState{});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Filled(terminal), 30) << "the window drawn whole";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

// A terminal that has not answered the start's report is sent no frame at all,
// only the finished window, after one period's wait for the answer; once the
// answer has come, the next window's frames are drawn again.
TEST(FramePacing, ASilentTerminalGetsTheFinishedWindowAndTheFramesComeBackWithAnAnswer) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalDisplay display = timed.Display();
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  const long asked = Reports(terminal);
  ScreenGrid grid = Blank();
  const auto start = timed.clock.Now();
  Explode(display, grid, 30);
  EXPECT_EQ(timed.clock.Now() - start, kFramePeriod) << "one period's wait for the answer";
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Filled(terminal), 0) << "no frame drawn";
  display.Present(grid, CursorState{});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Filled(terminal), 30) << "the window drawn whole";
  EXPECT_EQ(Reports(terminal), asked) << "no report asked for frames never drawn";

  // The answer comes late; the next window's first frame is drawn.
  ASSERT_TRUE(AnswerTheStart(pty, timed.session));
  grid = Blank();
  grid[1][0] = Cell{'#', 0x1E};
  display.PresentAnimationFrame(grid, CursorState{});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(Filled(terminal), 1) << "the animation back";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

// A line that reports its speed is reckoned by it as well: while it still
// carries a frame, the frames that follow are left out, and the pace goes on;
// once it has carried it, the next frame goes.
TEST(FramePacing, ASlowLineStillCarryingAFrameGetsNoNewOne) {
  testing::Pty pty;
  termios settings = pty.Settings();
  cfsetospeed(&settings, B1200);
  ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &settings), 0);
  testing::TimedSession timed(pty.slave(), pty.slave());
  TerminalDisplay display = timed.Display();
  // The terminal answers every report at once.
  const auto answer = [&] {
    pty.Write("\x1b[0n");
    ASSERT_TRUE(pty.AwaitUnread(4));
  };
  answer();
  timed.session.ReadInput();
  // Whatever the start sent has long been carried.
  timed.clock.Advance(std::chrono::seconds(10));
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  ScreenGrid grid = Blank();
  const auto frame = [&](std::uint8_t column) {
    grid[1][column] = Cell{'#', 0x1E};
    display.PresentAnimationFrame(grid, CursorState{});
    terminal.Feed(pty.ReadAvailable());
    return Filled(terminal);
  };
  const auto start = timed.clock.Now();
  answer();
  EXPECT_EQ(frame(0), 1) << "the whole screen sent";
  EXPECT_EQ(frame(1), 1) << "left out while the line still carries the first";
  EXPECT_EQ(timed.clock.Now() - start, 2 * kFramePeriod);
  // 120 bytes a second: the whole screen carried in well under 30 s.
  timed.clock.Advance(std::chrono::seconds(30));
  answer();
  EXPECT_EQ(frame(2), 3) << "the line free again: the frame with both new cells";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

}  // namespace
}  // namespace vexo
