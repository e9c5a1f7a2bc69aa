// The terminal's own signal keys, the too-small notice and the timeouts, on a
// real pty: the interrupt key is told apart from a plain Ctrl+C by the user's
// settings, keys typed at the notice are dropped, and a lone Esc or the start of
// an answer is told from the rest of a sequence by the time it has waited.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "platform/batch/StreamKeyboard.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "support/Pty.h"
#include "support/TimedSession.h"

namespace vexo {
namespace {

using testing::FakeClock;
using testing::Pty;
using testing::TimedSession;
using namespace std::chrono_literals;

const std::string kUpKey{'\0', static_cast<char>(scancode::kUp)};
const std::string kAltRightBracket{'\0', static_cast<char>(scancode::kAltRightBracket)};

// "x" for a key, "x!" for the break key (the interrupt character), "x?" for the quit character.
std::string Describe(const KeyPoll& poll) {
  if (poll.status != KeyPoll::Status::Key) return "(no key)";
  const std::string bytes = poll.code.Bytes();
  std::string text = bytes == "\x03" ? std::string("^C") : bytes == "\x1c" ? "^\\" : bytes;
  if (poll.mark == KeyPoll::Mark::Break) text += '!';
  if (poll.mark == KeyPoll::Mark::Quit) text += '?';
  return text;
}

std::vector<std::string> KeysOf(Keyboard& keyboard) {
  std::vector<std::string> keys;
  for (KeyPoll poll = keyboard.Poll(); poll.status == KeyPoll::Status::Key; poll = keyboard.Poll())
    keys.push_back(Describe(poll));
  return keys;
}

void Resize(const Pty& pty, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(pty.master(), TIOCSWINSZ, &size);
}

TEST(TerminalKeyboard, TheInterruptAndQuitKeysAreTheOnesTheUsersSettingsName) {
  struct Case {
    const char* what;
    std::function<void(termios&)> set;
    std::vector<std::string> keys;  // for a ^X ^C ^\ b
  };
  const std::vector<Case> cases = {
      {"as the terminal comes", [](termios&) {}, {"a", "\x18", "^C!", "^\\?", "b"}},
      {"stty intr ^X",
       [](termios& settings) { settings.c_cc[VINTR] = 0x18; },
       {"a", "^C!", "^C", "^\\?", "b"}},
      {"stty intr undef quit ^X",
       [](termios& settings) {
         settings.c_cc[VINTR] = _POSIX_VDISABLE;
         settings.c_cc[VQUIT] = 0x18;
       },
       {"a", "\x18?", "^C", "^\\", "b"}},
      {"stty -isig",
       [](termios& settings) { settings.c_lflag &= ~static_cast<tcflag_t>(ISIG); },
       {"a", "\x18", "^C", "^\\", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    termios settings = pty.Settings();
    c.set(settings);
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &settings), 0);
    TimedSession timed(pty.slave(), pty.slave());
    TerminalKeyboard keyboard = timed.Keyboard();
    pty.Write(
        "a\x18\x03\x1c"
        "b");
    ASSERT_TRUE(pty.AwaitUnread(5));
    EXPECT_EQ(KeysOf(keyboard), c.keys);
  }
}

// An Esc still waiting to be told from a sequence comes before the interrupt.
TEST(TerminalKeyboard, TheInterruptKeyKeepsItsPlaceAmongTheKeys) {
  Pty pty;
  TimedSession timed(pty.slave(), pty.slave());
  TerminalKeyboard keyboard = timed.Keyboard();
  pty.Write("\x1b");
  ASSERT_TRUE(pty.AwaitUnread(1));
  EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
  pty.Write("\x03\x1b[A");
  ASSERT_TRUE(pty.AwaitUnread(4));
  EXPECT_EQ(KeysOf(keyboard), (std::vector<std::string>{"\x1b", "^C!", std::string{'\0', 72}}));
}

// Keys typed at the notice were typed at no screen and are dropped, but the
// interrupt key leaves; keys from a file wait for the screen to come back.
TEST(TerminalKeyboard, KeysTypedAtTheSizeNoticeAreDropped) {
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "keys from a file" : "keys from the terminal");
    Pty pty;
    Resize(pty, 60, 20);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    TimedSession timed(fromFile ? -1 : pty.slave(), pty.slave());
    TerminalSession& session = timed.session;
    ASSERT_TRUE(session.TooSmall());
    std::unique_ptr<Keyboard> keys;
    if (fromFile)
      keys = std::make_unique<StreamKeyboard>(fds[0], timed.signals, timed.clock);
    else
      keys = std::make_unique<TerminalKeyboard>(session, timed.signals, timed.clock);
    SessionKeyboard keyboard = timed.Around(std::move(keys));
    // q and Down, as each spells them.
    const std::string typed = fromFile ? std::string("q\0P", 3) : std::string("q\x1b[B");
    if (fromFile) {
      ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    } else {
      pty.Write(typed);
      ASSERT_TRUE(pty.AwaitUnread(4));
    }
    EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
    Resize(pty, 80, 24);
    timed.signals.resize = true;
    EXPECT_EQ(KeysOf(keyboard),
              fromFile ? (std::vector<std::string>{"q", std::string{'\0', 80}}) : std::vector<std::string>{});
    EXPECT_FALSE(session.TooSmall()) << "24 rows are enough";
    if (!fromFile) {
      Resize(pty, 60, 20);
      timed.signals.resize = true;
      pty.Write("x\x03");
      ASSERT_TRUE(pty.AwaitUnread(2));
      const KeyPoll poll = keyboard.Poll();
      EXPECT_EQ(poll.status, KeyPoll::Status::Signal);
      EXPECT_EQ(poll.signal, SIGINT);
    }
    close(fds[0]);
    close(fds[1]);
  }
}

// The timeout counts from the last byte that came: a sequence split on a slow
// line is still one key, and a lone Esc is one once the line has been quiet
// for kEscapeTimeout, not sooner; the wait for it ends then, not later. The
// same whether the Esc is held as the start of an answer the terminal owes or
// by the key decoder alone.
TEST(TerminalKeyboard, ALoneEscIsTheEscKeyOnceTheLineHasBeenQuietForTheEscapeTimeout) {
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "the terminal owes answers" : "the terminal asked nothing");
    Pty pty;
    TimedSession timed(pty.slave(), asked ? pty.slave() : -1);
    FakeClock& clock = timed.clock;
    TerminalKeyboard keyboard = timed.Keyboard();
    pty.Write("\x1b");
    ASSERT_TRUE(pty.AwaitUnread(1));
    EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
    clock.Advance(kEscapeTimeout - 1ms);
    pty.Write("[");
    ASSERT_TRUE(pty.AwaitUnread(1));
    EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
    clock.Advance(kEscapeTimeout - 1ms);
    pty.Write("A");
    ASSERT_TRUE(pty.AwaitUnread(1));
    EXPECT_EQ(KeysOf(keyboard), std::vector<std::string>{kUpKey}) << "a split sequence is one key";

    pty.Write("\x1b");
    ASSERT_TRUE(pty.AwaitUnread(1));
    EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
    const auto typed = clock.Now();
    clock.Advance(kEscapeTimeout - 1ms);
    EXPECT_EQ(Describe(keyboard.Poll()), "(no key)");
    keyboard.AwaitInput();
    EXPECT_EQ(clock.Now() - typed, kEscapeTimeout) << "the wait ends at the timeout";
    EXPECT_EQ(KeysOf(keyboard), std::vector<std::string>{"\x1b"});
  }
}

// While the terminal still owes answers, bytes longer than any key sends at
// once (more than ESC and one byte) that may start one wait kAnswerTimeout for
// the rest; what has not grown into an answer by then was typed after all.
TEST(TerminalKeyboard, TheStartOfAnAnswerWaitsForItsRestLongerThanAKey) {
  // xterm's DECSCUSR and eight colours: the palette is asked, so ESC ] 4 may start its answer.
  const TerminalCapabilities xterm{.colors = ColorMode::Sixteen,
                                   .cursor = CursorStyle::ShapeSequence,
                                   .backgroundErase = true,
                                   .eraseCharacters = true,
                                   .asksPalette = true};
  for (const bool rest : {true, false}) {
    SCOPED_TRACE(rest ? "the rest comes" : "nothing more comes");
    Pty pty;
    TimedSession timed(pty.slave(), pty.slave(), xterm);
    FakeClock& clock = timed.clock;
    TerminalKeyboard keyboard = timed.Keyboard();
    pty.Write("\x1b]4");
    ASSERT_TRUE(pty.AwaitUnread(3));
    EXPECT_TRUE(KeysOf(keyboard).empty());
    const auto held = clock.Now();
    clock.Advance(kEscapeTimeout);
    EXPECT_TRUE(KeysOf(keyboard).empty()) << "held no longer than a key";
    if (rest) {
      clock.Advance(kAnswerTimeout - kEscapeTimeout - 1ms);
      pty.Write(";130;rgb:afaf/5f5f/0000\x1b\\x");
      ASSERT_TRUE(pty.AwaitUnread(1));
      EXPECT_EQ(KeysOf(keyboard), std::vector<std::string>{"x"});
      continue;
    }
    keyboard.AwaitInput();
    EXPECT_EQ(clock.Now() - held, kAnswerTimeout) << "the wait ends at the answer's timeout";
    EXPECT_EQ(KeysOf(keyboard), (std::vector<std::string>{kAltRightBracket, "4"}));
  }
}

// The suspend key stops the whole job, as the terminal's own would; the other
// signal keys are plain keys where their signal is ignored.
TEST(TerminalKeyboard, TheSuspendKeyStopsTheJobAndAnIgnoredSignalLeavesAPlainKey) {
  Pty pty;
  TimedSession timed(pty.slave(), pty.slave());
  timed.signals.ends = {SIGQUIT};
  TerminalKeyboard keyboard = timed.Keyboard();
  pty.Write("a\x1a\x03\x1c");
  ASSERT_TRUE(pty.AwaitUnread(4));
  EXPECT_EQ(KeysOf(keyboard), (std::vector<std::string>{"a", "^C", "^\\?"}));
  EXPECT_EQ(timed.signals.jobStops, 1);
}

// A caller's line on pipes or a socket, its keys and its hang-up in one: the
// keys that came before the hang-up are taken, a sequence cut by it as it
// stands, and then every poll says the caller has gone; with nothing sent the
// first poll says so. The BBS's SIGHUP is the caller's hang-up too; at a
// terminal of this machine it ends the run at once.
TEST(TerminalKeyboard, KeysThatCameBeforeAHangUpAreTakenBeforeIt) {
  struct Case {
    const char* name;
    bool socket;
    bool remote;
    // The hang-up: the far end closed, or a SIGHUP with the line still open.
    bool bySignal;
    std::string sent;
    std::vector<std::string> keys;
    KeyPoll::Status end;
  };
  const Case cases[] = {
      {"pipes", false, true, false, "ab\x1b[A\r", {"a", "b", kUpKey, "\r"}, KeyPoll::Status::HangUp},
      {"a socket", true, true, false, "ab\x1b[A\r", {"a", "b", kUpKey, "\r"}, KeyPoll::Status::HangUp},
      {"a lone Esc at the end", true, true, false, "y\x1b", {"y", "\x1b"}, KeyPoll::Status::HangUp},
      {"nothing sent", true, true, false, "", {}, KeyPoll::Status::HangUp},
      {"the BBS's SIGHUP", true, true, true, "y\r", {"y", "\r"}, KeyPoll::Status::HangUp},
      {"SIGHUP at this machine's terminal", true, false, true, "y\r", {}, KeyPoll::Status::Signal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ends[2];
    if (c.socket)
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    else
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // The door's end reads; the caller's writes.
    const int door = c.socket ? ends[1] : ends[0];
    const int caller = c.socket ? ends[0] : ends[1];
    testing::FakeSignals signals;
    FakeClock clock;
    Trace trace;
    std::optional<RemoteCaller> remote;
    if (c.remote) remote = RemoteCaller{};
    TerminalSession session(door, -1, {}, std::make_shared<OutputCharset>(Utf8Charset()), signals, clock,
                            trace, std::move(remote));
    TerminalKeyboard keyboard(session, signals, clock);
    ASSERT_EQ(write(caller, c.sent.data(), c.sent.size()), static_cast<ssize_t>(c.sent.size()));
    if (c.bySignal)
      signals.ending = SIGHUP;
    else
      close(caller);
    std::vector<std::string> keys;
    KeyPoll poll = keyboard.Poll();
    for (; poll.status == KeyPoll::Status::Key; poll = keyboard.Poll()) keys.push_back(poll.code.Bytes());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(poll.status, c.end);
    EXPECT_EQ(keyboard.Poll().status, c.end);
    if (c.bySignal) close(caller);
    close(door);
  }
}

}  // namespace
}  // namespace vexo
