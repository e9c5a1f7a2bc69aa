// The terminal's own signal keys and the too-small notice, on a real pty: the
// interrupt key is told apart from a plain Ctrl+C by the user's settings, and
// keys typed at the notice are dropped.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/batch/StreamKeyboard.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "support/Pty.h"

namespace vexo {
namespace {

using testing::Pty;

// "x" for a key, "x!" for one that stands for SIGINT, "x?" for SIGQUIT.
std::string Describe(const KeyPoll& poll) {
  if (poll.status != KeyPoll::Status::Key) return "(no key)";
  const std::string bytes = poll.code.Bytes();
  std::string text = bytes == "\x03" ? std::string("^C") : bytes == "\x1c" ? "^\\" : bytes;
  if (poll.signal == SIGINT) text += '!';
  if (poll.signal == SIGQUIT) text += '?';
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
    auto session = std::make_shared<TerminalSession>(pty.slave(), pty.slave(), TerminalCapabilities{});
    TerminalKeyboard keyboard(session);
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
  auto session = std::make_shared<TerminalSession>(pty.slave(), pty.slave(), TerminalCapabilities{});
  TerminalKeyboard keyboard(session);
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
    auto session =
        std::make_shared<TerminalSession>(fromFile ? -1 : pty.slave(), pty.slave(), TerminalCapabilities{});
    ASSERT_TRUE(session->TooSmall());
    std::unique_ptr<Keyboard> keys;
    if (fromFile)
      keys = std::make_unique<StreamKeyboard>(fds[0]);
    else
      keys = std::make_unique<TerminalKeyboard>(session);
    SessionKeyboard keyboard(session, std::move(keys));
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
    raise(SIGWINCH);
    EXPECT_EQ(KeysOf(keyboard),
              fromFile ? (std::vector<std::string>{"q", std::string{'\0', 80}}) : std::vector<std::string>{});
    EXPECT_FALSE(session->TooSmall()) << "24 rows are enough";
    if (!fromFile) {
      Resize(pty, 60, 20);
      raise(SIGWINCH);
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

}  // namespace
}  // namespace vexo
