// The ways a run on a terminal can be cut short, each produced for real on a
// pseudo-terminal: output nobody reads, a hang-up without SIGHUP, a flood of
// keys, standard descriptors closed by the caller.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "console/Console.h"
#include "console/FatalError.h"
#include "console/platform/Platform.h"
#include "support/Pty.h"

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
    Console console(*platform.display, *platform.keyboard);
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
    EXPECT_FALSE(pty.ReadAvailable().empty());
  }
}

// A terminal that takes nothing at a normal end is given up after a while.
TEST(TerminalEnds, StuckTerminalIsGivenUpAtTheEnd) {
  Pty pty;
  const termios before = pty.Settings();
  const int pid = SpawnOnPty(pty, [&pty] {
    RunAsMain([&pty](Console& console) {
      console.WriteCharacters("The last screen");
      pty.FillOutput();
    });
  });
  // Well inside the wait for the terminal.
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(SameSettings(pty.Settings(), before)) << "not in raw mode";
  const ChildEnd end = AwaitChild(pid, 8s);
  ASSERT_TRUE(end.ended) << "still waiting for the terminal after 8 s";
  EXPECT_FALSE(end.signalled);
  EXPECT_EQ(end.code, 0);
  EXPECT_GT(end.seconds, 1.0);
  EXPECT_LT(end.seconds, 3.0);
  EXPECT_TRUE(SameSettings(pty.Settings(), before));
  EXPECT_FALSE(NonBlocking(pty.slave()));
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
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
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
