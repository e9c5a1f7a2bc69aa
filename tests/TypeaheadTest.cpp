// Keys read ahead from the terminal: held up to a full buffer, the rest lost with
// one bell for the lot; on a real pty through the terminal keyboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "console/platform/StreamKeyboard.h"
#include "console/platform/TerminalKeyboard.h"
#include "console/platform/Typeahead.h"
#include "support/Pty.h"

namespace vexo {
namespace {

DecodedKey Letter(int index) {
  return {DecodedKey::Kind::Key, std::string(1, static_cast<char>('a' + index % 26))};
}

TEST(Typeahead, HoldsAFullBufferInOrderAndBellsOncePerOverflow) {
  Typeahead typeahead;
  for (int flood = 0; flood < 2; ++flood) {
    int bells = 0;
    for (int index = 0; index < 1000; ++index) bells += typeahead.Add(Letter(index)) ? 1 : 0;
    EXPECT_EQ(bells, 1);
    std::size_t taken = 0;
    while (auto key = typeahead.Take()) {
      EXPECT_EQ(*key, Letter(static_cast<int>(taken)));
      ++taken;
    }
    EXPECT_EQ(taken, kTypeaheadKeys);
  }
}

TEST(Typeahead, KeysTakenWhileTheFloodGoesOnRingNoMoreBells) {
  Typeahead typeahead;
  int bells = 0;
  for (int index = 0; index < 2000; ++index) {
    bells += typeahead.Add(Letter(index)) ? 1 : 0;
    if (index % 3 == 0) typeahead.Take();
  }
  EXPECT_EQ(bells, 1);
  typeahead.Clear();
  EXPECT_FALSE(typeahead.Take());
  for (std::size_t index = 0; index <= kTypeaheadKeys; ++index) bells += typeahead.Add(Letter(0)) ? 1 : 0;
  EXPECT_EQ(bells, 2);
}

// Bytes the program has not read yet, as a paste or a held key leaves them.
TEST(Typeahead, TerminalFloodKeepsAFullBufferAndRingsOnce) {
  testing::Pty pty;
  auto session = std::make_shared<TerminalSession>(pty.slave(), pty.slave(), TerminalCapabilities{});
  TerminalKeyboard keyboard(session);
  pty.ReadAvailable();
  for (const int flood : {1000, 300}) {
    SCOPED_TRACE(flood);
    pty.Write(std::string(static_cast<std::size_t>(flood), 'x'));
    ASSERT_TRUE(pty.AwaitUnread(flood));
    std::size_t keys = 0;
    for (KeyPoll poll = keyboard.Poll(); poll.status == KeyPoll::Status::Key; poll = keyboard.Poll()) {
      EXPECT_EQ(poll.code, "x");
      ++keys;
    }
    EXPECT_EQ(keys, kTypeaheadKeys);
    EXPECT_EQ(pty.ReadAvailable(), "\a");
  }
}

TEST(Typeahead, HangUpDropsTheKeysReadAhead) {
  testing::Pty pty;
  auto session = std::make_shared<TerminalSession>(pty.slave(), pty.slave(), TerminalCapabilities{});
  TerminalKeyboard keyboard(session);
  pty.Write("abc");
  ASSERT_TRUE(pty.AwaitUnread(3));
  EXPECT_EQ(keyboard.Poll().code, "a");
  pty.CloseMaster();
  for (int poll = 0; poll < 3; ++poll) {
    const KeyPoll after = keyboard.Poll();
    EXPECT_EQ(after.status, KeyPoll::Status::Signal);
    EXPECT_EQ(after.signal, SIGHUP);
  }
  EXPECT_TRUE(session->HungUp());
}

// A file or a pipe is read as the keys are needed: nothing is lost however far
// ahead it has been written.
TEST(Typeahead, RedirectedKeysAreNeverDropped) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string keys(10 * kTypeaheadKeys, 'x');
  ASSERT_EQ(write(fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  close(fds[1]);
  StreamKeyboard keyboard(fds[0]);
  std::size_t taken = 0;
  KeyPoll poll;
  while ((poll = keyboard.Poll()).status == KeyPoll::Status::Key) ++taken;
  EXPECT_EQ(poll.status, KeyPoll::Status::EndOfInput);
  EXPECT_EQ(taken, keys.size());
  close(fds[0]);
}

}  // namespace
}  // namespace vexo
