// The keys from a file or a pipe, heard and waited for through the signals and
// the clock the keyboard is given: the tests' own, which the real ones would
// never let a test control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "platform/batch/StreamKeyboard.h"
#include "support/FakeClock.h"
#include "support/FakeSignals.h"

namespace vexo {
namespace {

// The tests' clock, counting the waits that have no deadline.
class CountingClock final : public Clock {
 public:
  TimePoint Now() const override { return clock.Now(); }
  int Poll(pollfd* fds, std::size_t count, std::optional<TimePoint> deadline) override {
    if (!deadline) ++endlessWaits;
    return clock.Poll(fds, count, deadline);
  }
  testing::FakeClock clock;
  int endlessWaits = 0;
};

struct Pipe {
  Pipe() {
    if (pipe(fds) != 0) fds[0] = fds[1] = -1;
  }
  ~Pipe() {
    for (const int fd : fds)
      if (fd >= 0) close(fd);
  }
  void Write(std::string_view bytes) const {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

// An ending signal the keyboard was given comes before any key still in the
// file, and no wait starts once it has come.
TEST(StreamKeyboard, AnEndingSignalOfTheGivenSourceComesBeforeTheKeysLeft) {
  Pipe keys;
  keys.Write("ab");
  testing::FakeSignals signals;
  CountingClock clock;
  StreamKeyboard keyboard(keys.fds[0], signals, clock);
  EXPECT_EQ(keyboard.Poll().code, KeyCode::Character('a'));
  signals.ending = SIGTERM;
  const KeyPoll poll = keyboard.Poll();
  EXPECT_EQ(poll.status, KeyPoll::Status::Signal);
  EXPECT_EQ(poll.signal, SIGTERM);
  keyboard.AwaitInput();
  EXPECT_EQ(clock.endlessWaits, 0);
}

// The wait for the next key and the look for it are the given clock's: a wait
// is one wait until the pipe has something, a look none; the end of the file
// is the end of the keys, after which nothing waits.
TEST(StreamKeyboard, LooksAndWaitsForKeysThroughTheGivenClock) {
  Pipe keys;
  testing::FakeSignals signals;
  CountingClock clock;
  StreamKeyboard keyboard(keys.fds[0], signals, clock);
  EXPECT_EQ(keyboard.Poll().status, KeyPoll::Status::None);
  EXPECT_EQ(clock.endlessWaits, 0) << "a poll only looks";
  keys.Write("x");
  keyboard.AwaitInput();
  EXPECT_EQ(clock.endlessWaits, 1);
  EXPECT_FALSE(clock.clock.waitedInVain) << "the key was there to end the wait";
  EXPECT_EQ(keyboard.Poll().code, KeyCode::Character('x'));
  keys.CloseWriter();
  EXPECT_EQ(keyboard.Poll().status, KeyPoll::Status::EndOfInput);
  keyboard.AwaitInput();
  EXPECT_EQ(clock.endlessWaits, 1) << "nothing to wait for after the end";
  EXPECT_EQ(clock.clock.Elapsed(), Clock::Duration{}) << "the tests' clock never moved";
}

}  // namespace
}  // namespace vexo
