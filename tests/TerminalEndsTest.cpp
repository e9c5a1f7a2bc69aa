// The ways a run on a terminal can be cut short, each produced for real on a
// pseudo-terminal: output nobody reads, a hang-up without SIGHUP, a flood of
// keys, the terminal's signal keys, standard descriptors closed by the caller,
// a redirected screen with or without a terminal to draw on. What takes time
// is timed by the test's clock where the session alone is enough.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "console/Console.h"
#include "console/FatalError.h"
#include "platform/Platform.h"
#include "platform/terminal/TerminalDisplay.h"
#include "screen/Menu.h"
#include "support/Pty.h"
#include "support/TimedSession.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

using testing::AwaitChild;
using testing::ChildEnd;
using testing::Pty;
using testing::SpawnOnPty;
using namespace std::chrono_literals;

// As main: the platform on the standard streams, the run, the end.
void RunAsMain(const std::function<void(Console&)>& body) {
  setenv("TERM", "xterm-256color", 1);
  ProgramEnd end;
  {
    Platform platform = OpenPlatform(PlatformOptions{});
    Console console(*platform.display, *platform.keyboard, *platform.files);
    try {
      body(console);
    } catch (const ProgramEnd& ended) {
      end = ended;
    }
    console.Finish();
  }
  if (end.signal != 0) DieOfSignal(end.signal);
  std::_Exit(end.failed ? 1 : 0);
}

// Whole screens, each unlike the last, as fast as the animation pace allows.
void Flood(Console& console) {
  for (int frame = 0;; ++frame) {
    console.SetColors(frame % 16, frame / 16 % 8);
    console.ClearScreen();
    for (int row = 1; row <= 24; ++row) {
      console.PlaceCursor(row, 1);
      console.WriteCharacters(std::string(80, static_cast<char>('A' + (frame + row) % 26)));
    }
    console.ShowAnimationFrame();
    console.PollKey();
  }
}

// What stty -g shows: the flags and the control characters.
bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool NonBlocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0; }

// Until the program has put the terminal in raw mode; a key typed before would
// be the cooked terminal's.
bool AwaitRawMode(const Pty& pty, const termios& before) {
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (SameSettings(pty.Settings(), before)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A directory of its own, removed at the end.
struct ScratchDirectory {
  ScratchDirectory() {
    std::string name = (std::filesystem::temp_directory_path() / "vexonode-test-XXXXXX").string();
    path = mkdtemp(name.data()) != nullptr ? name : std::string();
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  bool Empty() const { return std::filesystem::is_empty(path); }
  std::string path;
};

void KeyWaits(Console& console) {
  console.WriteCharacters("A key wait");
  for (;;) console.WaitForKey();
}

void MenuWait(Console& console) {
  MenuRequest menu{
      .choices = {"Yes", "No"}, .count = 2, .leftColumn = 20, .rightColumn = 60, .topRow = 10, .colors = {}};
  for (;;) static_cast<void>(ChooseFromMenu(console, menu));
}

// The terminal's signal keys, and a signal from outside: each ends the run as its
// signal would, with the terminal restored and the cursor below the last screen.
// The quit key leaves no core file, though cores are allowed.
TEST(TerminalEnds, SignalKeysEndTheRunAsTheirSignalsBelowTheLastScreen) {
  struct Case {
    const char* what;
    void (*wait)(Console&);
    std::string key;  // empty: the signal is sent from outside
    int signal;
  };
  const std::vector<Case> cases = {
      {"Ctrl+C at a key wait", KeyWaits, "\x03", SIGINT},   {"Ctrl+C at a menu", MenuWait, "\x03", SIGINT},
      {"Ctrl+\\ at a key wait", KeyWaits, "\x1c", SIGQUIT}, {"Ctrl+\\ at a menu", MenuWait, "\x1c", SIGQUIT},
      {"SIGTERM at a menu", MenuWait, "", SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    ScratchDirectory directory;
    const termios before = pty.Settings();
    const int pid = SpawnOnPty(pty, [&] {
      rlimit core{};
      getrlimit(RLIMIT_CORE, &core);
      core.rlim_cur = core.rlim_max;
      setrlimit(RLIMIT_CORE, &core);
      if (chdir(directory.path.c_str()) != 0) std::_Exit(126);
      RunAsMain(c.wait);
    });
    ASSERT_TRUE(AwaitRawMode(pty, before));
    std::this_thread::sleep_for(100ms);
    if (c.key.empty())
      kill(pid, c.signal);
    else
      pty.Write(c.key);
    const ChildEnd end = AwaitChild(pid, 5s);
    ASSERT_TRUE(end.ended) << "still running 5 s after the key";
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.code, c.signal);
    EXPECT_FALSE(end.coreDumped);
    EXPECT_TRUE(directory.Empty()) << "a core file";
    EXPECT_TRUE(SameSettings(pty.Settings(), before));
    testing::VirtualTerminal terminal;
    terminal.Feed(pty.ReadAvailable());
    EXPECT_EQ(terminal.cursorRow(), 25);
    EXPECT_EQ(terminal.cursorColumn(), 1);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.errors().empty()) << terminal.errors().front();
  }
}

// Keys from the terminal and the screen sent to a file: the screen is drawn on
// the controlling terminal, and the file gets the last one as a batch run writes it.
TEST(TerminalEnds, ARedirectedScreenIsDrawnOnTheTerminalAndEndsInTheOutput) {
  Pty pty;
  ScratchDirectory directory;
  const std::string output = directory.path + "/screen.txt";
  const termios before = pty.Settings();
  const int pid = SpawnOnPty(pty, [&] {
    ioctl(pty.slave(), TIOCSCTTY, 0);
    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDOUT_FILENO);
    RunAsMain([](Console& console) {
      console.WriteCharacters("The last screen");
      console.WaitForKey();
    });
  });
  ASSERT_TRUE(AwaitRawMode(pty, before));
  std::this_thread::sleep_for(100ms);
  pty.Write("k");
  const ChildEnd end = AwaitChild(pid, 5s);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.code, 0);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  testing::VirtualTerminal terminal;
  terminal.Feed(pty.ReadAvailable());
  EXPECT_EQ(terminal.At(1, 1).glyph, U'T') << "nothing drawn on the terminal";
  std::ifstream in(output);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "The last screen");
}

// With nowhere to draw, the program says so and does not touch the terminal.
TEST(TerminalEnds, ARedirectedScreenWithoutAControllingTerminalIsRefused) {
  Pty pty;
  ScratchDirectory directory;
  const termios before = pty.Settings();
  const int pid = SpawnOnPty(pty, [&] {
    // The pty is not this session's terminal: there is no /dev/tty.
    const int out = open((directory.path + "/out").c_str(), O_WRONLY | O_CREAT, 0600);
    const int err = open((directory.path + "/err").c_str(), O_WRONLY | O_CREAT, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(VEXONODE_BINARY, VEXONODE_BINARY, static_cast<char*>(nullptr));
    std::_Exit(127);
  });
  const ChildEnd end = AwaitChild(pid, 5s);
  ASSERT_TRUE(end.ended);
  EXPECT_FALSE(end.signalled);
  EXPECT_EQ(end.code, 1);
  std::ifstream err(directory.path + "/err");
  const std::string report((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(report.find("vexonode: standard output is redirected and there is no terminal"),
            std::string::npos)
      << report;
  EXPECT_EQ(std::filesystem::file_size(directory.path + "/out"), 0u);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
}

// A terminal that stops reading, then an ending signal: the unsent output is
// dropped and the program dies of the signal at once, the terminal restored.
TEST(TerminalEnds, EndingSignalWhileOutputIsStuck) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(signal));
    Pty pty;
    const termios before = pty.Settings();
    const int pid = SpawnOnPty(pty, [] { RunAsMain(Flood); });
    // Far more than the pty holds has been drawn by then.
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(SameSettings(pty.Settings(), before)) << "not in raw mode";
    kill(pid, signal);
    const ChildEnd end = AwaitChild(pid, 5s);
    ASSERT_TRUE(end.ended) << "still running 5 s after the signal";
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.code, signal);
    EXPECT_LT(end.seconds, 1.0);
    EXPECT_TRUE(SameSettings(pty.Settings(), before));
    EXPECT_FALSE(NonBlocking(pty.slave()));
    testing::VirtualTerminal terminal;
    terminal.Feed(pty.ReadAvailable());
    EXPECT_FALSE(terminal.TakeWrittenCells().empty()) << "nothing drawn";
  }
}

// A terminal that takes nothing: at the end it is given up once it has taken
// nothing for kEndPatience; once a signal asks the program to end, at once, at
// the end as before it. Either way its settings come back as they were.
TEST(TerminalEnds, AStuckTerminalIsGivenUpAtTheEndOrAtOnceForAnEndingSignal) {
  for (const int signal : {0, SIGTERM}) {
    SCOPED_TRACE(signal == 0 ? "the end" : "an ending signal");
    Pty pty;
    const termios before = pty.Settings();
    {
      testing::TimedSession timed(pty.slave(), pty.slave());
      TerminalSession& session = timed.session;
      ScreenGrid grid{};
      grid[0][0] = Cell{'A', 0x07};
      session.Draw(grid, CursorState{});
      pty.FillOutput();
      timed.signals.ending = signal;
      const auto stuck = timed.clock.Now();
      if (signal != 0) {
        grid[0][0] = Cell{'B', 0x07};
        session.Draw(grid, CursorState{});
        EXPECT_EQ(timed.clock.Now(), stuck) << "waited with an ending signal";
      }
      session.Finish(grid, CursorState{25, 1, CursorShape::Hidden});
      EXPECT_EQ(timed.clock.Now() - stuck, signal == 0 ? Clock::Duration(kEndPatience) : Clock::Duration{});
      EXPECT_FALSE(timed.clock.waitedInVain);
      EXPECT_TRUE(SameSettings(pty.Settings(), before));
      EXPECT_FALSE(timed.signals.crashRestoreArmed);
    }
    EXPECT_FALSE(NonBlocking(pty.slave()));
  }
}

// A tune takes its time, less when the terminal hangs up meanwhile: the program
// ends at once then, as for SIGHUP.
TEST(TerminalEnds, AHangUpCutsATuneShort) {
  TuneSettings settings;
  const TuneSchedule tune = ParseTune("L2 O3 C", settings).schedule;
  const auto tuneTime =
      std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(TuneSeconds(tune)));
  ASSERT_GT(tuneTime, 500ms);
  for (const bool hangUp : {false, true}) {
    SCOPED_TRACE(hangUp ? "hung up" : "still there");
    Pty pty;
    testing::TimedSession timed(pty.slave(), pty.slave());
    TerminalDisplay display = timed.Display();
    if (hangUp) pty.CloseMaster();
    const auto start = timed.clock.Now();
    display.Sound(tune);
    EXPECT_EQ(timed.clock.Now() - start, hangUp ? Clock::Duration{} : tuneTime);
    EXPECT_EQ(timed.session.HungUp(), hangUp);
  }
}

// The terminal closes under a program that is not its session's leader, so no
// SIGHUP comes; keys already read would each cost a long tune, and the one
// playing is cut short.
TEST(TerminalEnds, SilentHangUpEndsAtOnceAsForSighup) {
  Pty pty;
  const int pid = SpawnOnPty(pty, [] {
    RunAsMain([](Console& console) {
      for (;;) {
        console.WaitForKey();
        console.PlayTune("L2 O3 C");
      }
    });
  });
  pty.Write(std::string(300, 'x'));
  std::this_thread::sleep_for(300ms);
  pty.CloseMaster();
  const ChildEnd end = AwaitChild(pid, 5s);
  ASSERT_TRUE(end.ended) << "still working through the keys 5 s after the hang-up";
  EXPECT_TRUE(end.signalled);
  EXPECT_EQ(end.code, SIGHUP);
  EXPECT_LT(end.seconds, 0.5);
}

// Descriptors closed by the caller: standard input reads as empty, never as the
// signal pipe; a screen dump with its output closed is lost, and that is a failure.
TEST(TerminalEnds, ClosedStandardDescriptorsAreNotReused) {
  for (const int highest : {0, 1, 2}) {
    SCOPED_TRACE(highest);
    const int pid = fork();
    if (pid == 0) {
      // Its complaint about a closed output goes nowhere.
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      for (int fd = 0; fd <= highest; ++fd) close(fd);
      execl(VEXONODE_BINARY, VEXONODE_BINARY, static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    const ChildEnd end = AwaitChild(pid, 10s);
    ASSERT_TRUE(end.ended) << "still waiting for keys after 10 s";
    EXPECT_FALSE(end.signalled);
    EXPECT_EQ(end.code, highest >= STDOUT_FILENO ? 1 : 0);
  }
}

}  // namespace
}  // namespace vexo
