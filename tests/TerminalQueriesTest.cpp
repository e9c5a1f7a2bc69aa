// The program's questions to a real pty, answered (or not) from the test's side as
// a terminal would: answers never become keys, typed keys keep their order, and
// what comes back is used when it comes.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/process/Trace.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "platform/terminal/TerminalQueries.h"
#include "platform/terminal/TerminalSession.h"
#include "support/Pty.h"
#include "support/TimedSession.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

using namespace std::chrono_literals;

// xterm with TERM=xterm: DECSCUSR from terminfo, eight colours announced.
const TerminalCapabilities kXterm{.colors = ColorMode::Sixteen,
                                  .cursor = CursorStyle::ShapeSequence,
                                  .backgroundErase = true,
                                  .eraseCharacters = true,
                                  .asksPalette = true};

bool Has(const std::string& bytes, std::string_view part) { return bytes.find(part) != std::string::npos; }

// Whether the terminal was asked that question, or one that begins so.
bool Asked(const testing::VirtualTerminal& terminal, std::string_view question) {
  for (const std::string& asked : terminal.queries())
    if (asked.starts_with(question)) return true;
  return false;
}

std::vector<std::string> TakeKeys(TerminalKeyboard& keyboard) {
  std::vector<std::string> keys;
  for (KeyPoll poll = keyboard.Poll(); poll.status == KeyPoll::Status::Key; poll = keyboard.Poll())
    keys.push_back(poll.code.Bytes());
  return keys;
}

ScreenGrid Blank() {
  ScreenGrid grid{};
  for (auto& line : grid) line.fill(Cell{' ', 0x7F});
  return grid;
}

// What each kind of terminal answers at the start, and what the program makes of it.
TEST(TerminalQueries, TheCursorStyleIsAskedOnlyOfTerminalsThatReadDcsAndTheCubeOnlyWhenItIsThere) {
  using Time = TerminalQueries::TimePoint;
  struct Case {
    const char* terminal;
    std::string answers;  // to the start's questions
    bool asksStyle;       // DECRQSS follows
    std::string styleAnswers;
    std::optional<int> style;
    bool cube;
  };
  const Case cases[] = {
      {"xterm", "\x1b[?64;1;2;6c\x1b]4;130;rgb:afaf/5f5f/0000\x1b\\\x1b[0n", true, "\x1bP1$r2 q\x1b\\\x1b[0n",
       2, true},
      {"VTE", "\x1b[?65;1;9c\x1b]4;130;rgb:afaf/5f5f/0000\x1b\\\x1b[0n", true, "\x1bP1$r0 q\x1b\\\x1b[0n", 0,
       true},
      {"a VT220 without DECRQSS", "\x1b[?62c\x1b[0n", true, "\x1b[0n", std::nullopt, false},
      {"PuTTY", "\x1b[?6c\x1b]4;130;rgb:afaf/5f5f/0000\x07\x1b[0n", false, "", std::nullopt, true},
      {"tmux", "\x1b[?1;2c\x1b[0n", false, "", std::nullopt, false},
      {"a palette of the user's own", "\x1b[?1;2c\x1b]4;130;rgb:ffff/0000/0000\x07\x1b[0n", false, "",
       std::nullopt, false},
  };
  const Time start{std::chrono::seconds(1)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    TerminalQueries queries;
    queries.Start({.cursorStyle = true, .palette = true}, start);
    EXPECT_FALSE(queries.CursorStyleSettled(start));
    EXPECT_EQ(queries.Filter(c.answers), "");
    const std::string followUp = queries.FollowUp();
    EXPECT_EQ(Has(followUp, "\x1bP$q q"), c.asksStyle);
    EXPECT_EQ(queries.CursorStyleSettled(start), !c.asksStyle);
    EXPECT_EQ(queries.Filter(c.styleAnswers), "");
    EXPECT_TRUE(queries.CursorStyleSettled(start));
    EXPECT_EQ(queries.cursorStyle(), c.style);
    EXPECT_EQ(queries.HasCubePalette(), c.cube);
    EXPECT_TRUE(queries.AnswersReports());
    EXPECT_FALSE(queries.IsWaitingForAnswers());
  }
}

TEST(TerminalQueries, ATerminalSilentForTwoSecondsAnswersNothing) {
  using Time = TerminalQueries::TimePoint;
  TerminalQueries queries;
  const Time start{std::chrono::seconds(1)};
  queries.Start({.cursorStyle = true, .palette = true}, start);
  EXPECT_FALSE(queries.IsSilent(start + kSilenceAfter - 1ms));
  EXPECT_FALSE(queries.CursorStyleSettled(start + kSilenceAfter - 1ms));
  EXPECT_TRUE(queries.IsSilent(start + kSilenceAfter));
  EXPECT_TRUE(queries.CursorStyleSettled(start + kSilenceAfter));
  // An answer however late still counts.
  queries.Filter("\x1b[?6c\x1b[0n");
  EXPECT_FALSE(queries.IsSilent(start + 1h));
}

TEST(TerminalQueries, AnswersNeverBecomeKeysAndWhatTheyTellIsUsed) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalSession& session = timed.session;
  TerminalKeyboard keyboard = timed.Keyboard();
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  EXPECT_TRUE(Asked(terminal, "\x1b[c")) << "attributes first: a DCS question would show as text on PuTTY";
  EXPECT_FALSE(Asked(terminal, "\x1bP"));
  EXPECT_TRUE(Asked(terminal, "\x1b]4;130;?\x1b\\"));
  EXPECT_TRUE(Asked(terminal, "\x1b[5n"));
  // While the style is being asked, the answer line's cursor is shown but its
  // shape not set, or the answer would be the program's own style.
  session.Draw(Blank(), CursorState{3, 3, CursorShape::Underline});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_EQ(terminal.cursorShape(), -1);

  // The answers come between typed keys, one of them split over two writes.
  pty.Write("a\x1b[?64;1;2c");
  pty.Write("b\x1b]4;130;rgb:af");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_EQ(TakeKeys(keyboard), (std::vector<std::string>{"a", "b"}));
  pty.Write("af/5f5f/0000\x1b\\\x1b[A\x1b[0nc");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_EQ(TakeKeys(keyboard),
            (std::vector<std::string>{std::string{'\0', static_cast<char>(scancode::kUp)}, "c"}));

  // A VT220 or later reads DCS strings: now the cursor style is asked.
  terminal.Feed(pty.ReadAvailable());
  EXPECT_TRUE(Asked(terminal, "\x1bP$q q\x1b\\"));
  pty.Write("\x1bP1$r2 q\x1b\\\x1b[0n");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_TRUE(TakeKeys(keyboard).empty());

  // Drawn again as each answer came: in the 256-colour cube, and with the shape.
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(terminal.At(1, 1).background.Name(), "256:248") << "light grey from the cube";
  EXPECT_EQ(terminal.cursorShape(), 3);
  session.Finish(Blank(), CursorState{25, 1, CursorShape::Hidden});
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(terminal.cursorShape(), 2) << "the answered style comes back";
  EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
}

// A door's caller is asked its size before the rest, and answers in that order:
// each answer is taken for its own question, none reaches the keys, and the
// report that all is shown counts as answered, not passed over.
TEST(TerminalQueries, ACallersAnswersAreTakenInTheOrderItWasAsked) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const int caller = ends[0];
  const int door = ends[1];
  testing::FakeSignals signals;
  testing::FakeClock clock;
  Trace trace;
  TerminalSession session(door, door, AnsiBbsCapabilities(), std::make_shared<OutputCharset>(Cp437Charset()),
                          signals, clock, trace, RemoteCaller{});
  testing::VirtualTerminal terminal(25, 80, testing::TerminalCharset::Cp437, testing::Emulation::AnsiBbs);
  char asked[4096];
  const ssize_t count = recv(caller, asked, sizeof asked, MSG_DONTWAIT);
  ASSERT_GT(count, 0);
  terminal.Feed(std::string_view(asked, static_cast<std::size_t>(count)));
  // The terminal answers where its cursor stands, the size question's first,
  // in the order it was asked; the report that all is shown among them.
  const std::string positions = terminal.TakeAnswers();
  ASSERT_TRUE(Asked(terminal, "\x1b[5n"));
  ASSERT_TRUE(positions.starts_with("\x1b[25;80R")) << positions;
  const std::string answers =
      positions.substr(0, positions.find('R') + 1) + "\x1b[0n" + positions.substr(positions.find('R') + 1);
  ASSERT_EQ(write(caller, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  session.ReadInput();
  EXPECT_EQ(session.ReadTyped(), "");
  EXPECT_TRUE(session.HasShown(1));
  close(caller);
  close(door);
}

// The end waits for answers still on their way only from a terminal that has
// answered before, and no longer than kAnswerPatience: later ones would reach
// the shell as typed text.
TEST(TerminalQueries, TheEndWaitsForOwedAnswersOnlyFromATerminalThatAnswers) {
  struct Case {
    const char* terminal;
    std::string answers;  // to the start's questions
    bool reportOwed;      // a frame's report asked, its answer not yet come
    std::string late;     // what comes just before the end
    Clock::Duration waited;
  };
  const Case cases[] = {
      {"answers nothing", "", true, "", {}},
      {"answered, owes nothing", "\x1b[?1;2c\x1b[0n", false, "", {}},
      {"answered, owes a report", "\x1b[?1;2c\x1b[0n", true, "", kAnswerPatience},
      {"answered, its report on its way", "\x1b[?1;2c\x1b[0n", true, "\x1b[0n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    testing::Pty pty;
    testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
    TerminalSession& session = timed.session;
    TerminalKeyboard keyboard = timed.Keyboard();
    session.Draw(Blank(), CursorState{3, 3, CursorShape::Underline});
    pty.Write(c.answers + "x");
    ASSERT_TRUE(pty.AwaitUnread(1));
    EXPECT_EQ(TakeKeys(keyboard), std::vector<std::string>{"x"});
    if (c.reportOwed) session.AskShown();
    if (!c.late.empty()) {
      pty.Write(c.late);
      ASSERT_TRUE(pty.AwaitUnread(static_cast<int>(c.late.size())));
    }
    const auto end = timed.clock.Now();
    session.Finish(Blank(), CursorState{25, 1, CursorShape::Hidden});
    EXPECT_EQ(timed.clock.Now() - end, c.waited);
    int unread = 0;
    ASSERT_EQ(ioctl(pty.slave(), FIONREAD, &unread), 0);
    EXPECT_EQ(unread, 0) << "an answer left for the shell";
    if (c.answers.empty()) {
      // Until the terminal may be taken to answer nothing, the program sets no
      // style of its own, so it has none to give back.
      testing::VirtualTerminal terminal = testing::ShowWritten(pty);
      EXPECT_TRUE(terminal.cursorVisible());
      EXPECT_EQ(terminal.cursorShape(), -1);
    }
  }
}

TEST(TerminalQueries, KeysThatLookLikeAnAnswerStayKeys) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave(), kXterm);
  TerminalKeyboard keyboard = timed.Keyboard();
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  // PuTTY's attributes: a VT102, which would show a DCS question as text.
  pty.Write("\x1b[?6c");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_TRUE(TakeKeys(keyboard).empty());
  terminal.Feed(pty.ReadAvailable());
  EXPECT_FALSE(Asked(terminal, "\x1bP"));
  // The palette answer and a report are still awaited: a lone Esc is held, then
  // told from an answer's start by the escape timeout; Alt+] at once by the key
  // after it.
  pty.Write("\x1b");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_TRUE(TakeKeys(keyboard).empty());
  const auto held = timed.clock.Now();
  keyboard.AwaitInput();
  EXPECT_EQ(TakeKeys(keyboard), std::vector<std::string>{"\x1b"});
  EXPECT_EQ(timed.clock.Now() - held, kEscapeTimeout);
  pty.Write("\x1b]x");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_EQ(TakeKeys(keyboard), (std::vector<std::string>{
                                    std::string{'\0', static_cast<char>(scancode::kAltRightBracket)}, "x"}));
}

}  // namespace
}  // namespace vexo
