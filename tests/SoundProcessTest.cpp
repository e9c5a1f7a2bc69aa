// The sound process seen from the program, with stand-ins for its work that do
// what the real one might: play, never open the device, end at once, hang.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sound/SoundProcess.h"
#include "support/FakeClock.h"

namespace vexo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Where the playing stand-in writes down what it was handed; the sound process
// gets its own copy at the fork.
std::string g_heard;
// No trace: what the process tells is seen here through its states.
Trace g_trace;

void Note(const std::string& text) { std::ofstream(g_heard, std::ios::app) << text << '\n'; }

[[noreturn]] void WritesDownEachTune(int connection) {
  AnnounceReady(connection);
  while (const std::optional<TuneSchedule> tune = ReceiveTune(connection)) {
    std::string steps;
    for (const ToneStep& step : *tune)
      steps += std::to_string(step.frequency) + "/" + std::to_string(step.ticks) + " ";
    Note(steps);
  }
  Note("closed");
  _exit(0);
}

[[noreturn]] void NeverOpens(int) {
  for (;;) pause();
}

// As a library that has blocked every signal it can and is stuck.
[[noreturn]] void NeverOpensDeafToItsTimer(int) {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  for (;;) pause();
}

[[noreturn]] void EndsAtOnce(int) { _exit(0); }

[[noreturn]] void HangsOnceOpen(int connection) {
  AnnounceReady(connection);
  NeverOpensDeafToItsTimer(connection);
}

// Waits, as the display does, until the process has news or the time is up.
SoundProcess::State AwaitNews(SoundProcess& sound, Clock::duration patience) {
  const auto deadline = Clock::now() + patience;
  while (sound.TakeNews() == SoundProcess::State::Opening && Clock::now() < deadline) {
    pollfd ready{sound.fd(), POLLIN, 0};
    poll(&ready, 1, 10);
  }
  return sound.TakeNews();
}

bool NoProcessLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(SoundProcess, TunesReachTheOpenDeviceWholeAndItIsClosedAtTheEnd) {
  std::string directory = (std::filesystem::temp_directory_path() / "vexonode-sound-XXXXXX").string();
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  g_heard = directory + "/heard";
  {
    SoundProcess sound(WritesDownEachTune, SystemClock(), g_trace);
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::NotStarted);
    sound.Start();
    ASSERT_EQ(AwaitNews(sound, 5s), SoundProcess::State::Ready);
    EXPECT_TRUE(sound.Play({{1760, 25}, {0, 3}, {1976, 25}, {0, 3}}));
    EXPECT_TRUE(sound.Play({}));
    EXPECT_TRUE(sound.Play({{-1, 2147483647}}));
    EXPECT_FALSE(sound.Play(TuneSchedule(100'000, {440, 1}))) << "longer than one message";
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::Ready) << "a tune too long is no failure of the device";
  }
  EXPECT_TRUE(NoProcessLeft());
  std::stringstream heard;
  heard << std::ifstream(g_heard).rdbuf();
  EXPECT_EQ(heard.str(), "1760/25 0/3 1976/25 0/3 \n\n-1/2147483647 \nclosed\n");
  std::remove(g_heard.c_str());
  rmdir(directory.c_str());
}

TEST(SoundProcess, OneThatDoesNotOpenTheDeviceInTimeIsGivenUpAndGone) {
  struct Case {
    const char* name;
    SoundProcess::Work work;
  };
  for (const Case& c : {Case{"never opens", NeverOpens}, Case{"deaf to its timer", NeverOpensDeafToItsTimer},
                        Case{"ends at once", EndsAtOnce}}) {
    SoundProcess sound(c.work, SystemClock(), g_trace, 200ms);
    sound.Start();
    EXPECT_FALSE(sound.Play({{440, 10}})) << c.name;
    EXPECT_EQ(AwaitNews(sound, 5s), SoundProcess::State::GivenUp) << c.name;
    EXPECT_EQ(sound.fd(), -1) << c.name;
    EXPECT_TRUE(NoProcessLeft()) << c.name;
    sound.Start();
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::GivenUp) << c.name << ": no second chance";
  }
}

// Until the given clock has run the patience out the device may still open; from
// then on it is given up, however little real time has gone by.
TEST(SoundProcess, ThePatienceForTheDeviceIsTheGivenClocks) {
  testing::FakeClock clock;
  {
    SoundProcess sound(NeverOpensDeafToItsTimer, clock, g_trace, 10s);
    sound.Start();
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::Opening);
    clock.Advance(10s - 1ms);
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::Opening);
    EXPECT_FALSE(sound.Play({{440, 10}})) << "no device yet";
    clock.Advance(1ms);
    EXPECT_EQ(sound.TakeNews(), SoundProcess::State::GivenUp);
    EXPECT_EQ(sound.fd(), -1);
  }
  // The killed process is gone at once; the tests' clock gave no time to reap it.
  const auto deadline = Clock::now() + 5s;
  while (!NoProcessLeft() && Clock::now() < deadline) poll(nullptr, 0, 10);
  EXPECT_TRUE(NoProcessLeft());
}

TEST(SoundProcess, TheEndDoesNotWaitLongForAStuckProcess) {
  struct Case {
    const char* name;
    SoundProcess::Work work;
  };
  for (const Case& c :
       {Case{"stuck opening", NeverOpensDeafToItsTimer}, Case{"stuck once open", HangsOnceOpen}}) {
    const auto start = Clock::now();
    {
      SoundProcess sound(c.work, SystemClock(), g_trace, 10s);
      sound.Start();
      AwaitNews(sound, 100ms);
    }
    EXPECT_LT(Clock::now() - start, 2s) << c.name;
    EXPECT_TRUE(NoProcessLeft()) << c.name;
  }
}

}  // namespace
}  // namespace vexo
