// Keys read ahead from the terminal: held up to a full buffer, the rest lost with
// one bell for each burst; on a real pty through the terminal keyboard.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <utility>

#include "platform/batch/StreamKeyboard.h"
#include "platform/keys/Typeahead.h"
#include "platform/terminal/TerminalKeyboard.h"
#include "support/Pty.h"
#include "support/TimedSession.h"
#include "support/VirtualTerminal.h"

namespace vexo {
namespace {

DecodedKey Letter(int index) {
  return {DecodedKey::Kind::Key, KeyCode::Character(static_cast<std::uint8_t>('a' + index % 26))};
}

using std::chrono::milliseconds;
const Typeahead::Clock::time_point kStart{};

TEST(Typeahead, HoldsAFullBufferInOrder) {
  Typeahead typeahead;
  for (int index = 0; index < 1000; ++index) typeahead.Add(Letter(index), kStart);
  std::size_t taken = 0;
  while (auto key = typeahead.Take()) {
    EXPECT_EQ(*key, Letter(static_cast<int>(taken)));
    ++taken;
  }
  EXPECT_EQ(taken, kTypeaheadKeys);
}

// A paste comes in reads a few milliseconds apart, and the program takes every
// key between two reads: each read overflows the buffer anew.
int BellsForPaste(Typeahead& typeahead, Typeahead::Clock::time_point& now, int reads, milliseconds apart) {
  int bells = 0;
  for (int read = 0; read < reads; ++read, now += apart) {
    for (int index = 0; index < 4096; ++index) bells += typeahead.Add(Letter(index), now) ? 1 : 0;
    while (typeahead.Take()) {
    }
  }
  return bells;
}

TEST(Typeahead, OneBellForEachBurstOfLostKeys) {
  struct Case {
    const char* what;
    int reads;
    milliseconds apart;
    int bells;
  };
  for (const Case c : {
           Case{"a 1 MB paste, read by read", 256, milliseconds(2), 1},
           Case{"a slow paste, its reads just under a second apart", 20, milliseconds(999), 1},
           Case{"floods a second apart", 3, milliseconds(1000), 3},
       }) {
    Typeahead typeahead;
    Typeahead::Clock::time_point now = kStart;
    EXPECT_EQ(BellsForPaste(typeahead, now, c.reads, c.apart), c.bells) << c.what;
  }
}

TEST(Typeahead, ABurstGoesOnUntilNoKeyHasBeenLostForTheGap) {
  Typeahead typeahead;
  Typeahead::Clock::time_point now = kStart;
  EXPECT_FALSE(typeahead.IsLosingKeys(now));
  EXPECT_EQ(BellsForPaste(typeahead, now, 2, milliseconds(2)), 1);
  const auto lastLost = now - milliseconds(2);
  EXPECT_TRUE(typeahead.IsLosingKeys(lastLost + kLostKeysBurstGap - milliseconds(1)));
  EXPECT_FALSE(typeahead.IsLosingKeys(lastLost + kLostKeysBurstGap));
  // A hang-up forgets the keys and the burst.
  typeahead.Add(Letter(0), now);
  typeahead.Clear();
  EXPECT_FALSE(typeahead.Take());
  EXPECT_FALSE(typeahead.IsLosingKeys(now));
}

// Bytes the program has not read yet, as a paste or a held key leaves them.
TEST(Typeahead, TerminalFloodKeepsAFullBufferAndRingsOncePerBurst) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave());
  TerminalKeyboard keyboard = timed.Keyboard();
  testing::VirtualTerminal terminal = testing::ShowWritten(pty);
  terminal.TakeWrittenCells();
  // The second flood follows just inside the gap: the same burst; the third
  // just after it: a new one.
  struct Flood {
    int keys;
    milliseconds after;
    int bells;
  };
  for (const Flood flood :
       {Flood{1000, milliseconds(0), 1}, Flood{300, kLostKeysBurstGap - milliseconds(1), 0},
        Flood{300, kLostKeysBurstGap, 1}}) {
    SCOPED_TRACE(flood.keys);
    timed.clock.Advance(flood.after);
    pty.Write(std::string(static_cast<std::size_t>(flood.keys), 'x'));
    ASSERT_TRUE(pty.AwaitUnread(flood.keys));
    std::size_t keys = 0;
    for (KeyPoll poll = keyboard.Poll(); poll.status == KeyPoll::Status::Key; poll = keyboard.Poll()) {
      EXPECT_EQ(poll.code, KeyCode::Character('x'));
      ++keys;
    }
    EXPECT_EQ(keys, kTypeaheadKeys);
    const int before = terminal.bells();
    terminal.Feed(pty.ReadAvailable());
    EXPECT_EQ(terminal.bells() - before, flood.bells);
    EXPECT_TRUE(terminal.TakeWrittenCells().empty()) << "a lost key shown";
  }
}

// A paste written while the keyboard reads it, as a terminal sends one: lost
// keys ring once for the whole paste however many reads it takes, and so do
// characters the PC cannot show, which ring one by one only when typed. The
// paste takes no time on the keyboard's clock, so however the writer is
// scheduled it is one burst.
TEST(Typeahead, ALongPasteRingsOnce) {
  for (const std::string unit : {"x", "\xf0\x9f\x98\x80"}) {
    SCOPED_TRACE(unit);
    testing::Pty pty;
    testing::TimedSession timed(pty.slave(), pty.slave());
    TerminalKeyboard keyboard = timed.Keyboard();
    testing::VirtualTerminal terminal = testing::ShowWritten(pty);
    terminal.TakeWrittenCells();
    std::string paste;
    while (paste.size() < 256 * 1024) paste += unit;
    std::atomic<bool> written = false;
    std::string shown;
    // Read beside the writer, so that a flood of bells can never stall the keyboard.
    std::thread writer([&] {
      pty.Write(paste);
      written = true;
    });
    std::thread reader([&] {
      while (!written) shown += pty.ReadAvailable();
    });
    for (;;) {
      if (keyboard.Poll().status == KeyPoll::Status::Key) continue;
      int unread = 0;
      if (written && ioctl(pty.slave(), FIONREAD, &unread) == 0 && unread == 0) break;
      pollfd ready{pty.slave(), POLLIN, 0};
      poll(&ready, 1, 10);
    }
    writer.join();
    reader.join();
    terminal.Feed(shown + pty.ReadAvailable());
    EXPECT_EQ(terminal.bells(), 1);
    EXPECT_TRUE(terminal.TakeWrittenCells().empty()) << "a lost key shown";
  }
}

// Keys that came before a hang-up were typed: they are taken first, and every
// poll after them says the terminal has gone.
TEST(Typeahead, AHangUpComesAfterTheKeysReadBeforeIt) {
  testing::Pty pty;
  testing::TimedSession timed(pty.slave(), pty.slave());
  TerminalKeyboard keyboard = timed.Keyboard();
  pty.Write("abc");
  ASSERT_TRUE(pty.AwaitUnread(3));
  EXPECT_EQ(keyboard.Poll().code, KeyCode::Character('a'));
  pty.CloseMaster();
  EXPECT_EQ(keyboard.Poll().code, KeyCode::Character('b'));
  EXPECT_EQ(keyboard.Poll().code, KeyCode::Character('c'));
  for (int poll = 0; poll < 3; ++poll) {
    const KeyPoll after = keyboard.Poll();
    EXPECT_EQ(after.status, KeyPoll::Status::HangUp);
  }
  EXPECT_TRUE(timed.session.HungUp());
}

// A file or a pipe is read as the keys are needed: nothing is lost however far
// ahead it has been written.
TEST(Typeahead, RedirectedKeysAreNeverDropped) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string keys(10 * kTypeaheadKeys, 'x');
  ASSERT_EQ(write(fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  close(fds[1]);
  testing::FakeSignals signals;
  testing::FakeClock clock;
  StreamKeyboard keyboard(fds[0], signals, clock);
  std::size_t taken = 0;
  KeyPoll poll;
  while ((poll = keyboard.Poll()).status == KeyPoll::Status::Key) ++taken;
  EXPECT_EQ(poll.status, KeyPoll::Status::EndOfInput);
  EXPECT_EQ(taken, keys.size());
  close(fds[0]);
}

}  // namespace
}  // namespace vexo
