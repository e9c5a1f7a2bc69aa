#include "platform/terminal/TerminalKeyboard.h"

#include <poll.h>

#include <cerrno>
#include <csignal>

#include "console/Keys.h"

namespace vexo {
namespace {

// The interrupt character in an answer line: the PC's break key.
constexpr KeyCode kBreakKey = KeyCode::Character(character::kBreak);

// The signal that ends the run now, or 0. A caller's hang-up, the BBS's SIGHUP
// among its forms, ends it only once the keys sent before it are taken.
int EndingNow(const SignalSource& signals, bool hungUp) {
  const int signal = signals.EndingSignal();
  return signal == SIGHUP && hungUp ? 0 : signal;
}

}  // namespace

std::optional<KeyPoll> TerminalKeyboard::NextKey() {
  while (auto key = typeahead_.Take()) {
    if (key->kind == DecodedKey::Kind::Key) return KeyPoll::Of(key->code, key->mark);
    if (!typeahead_.IsLosingKeys(clock_.Now())) input_.Bell();
  }
  return std::nullopt;
}

// The signal keys are found in the bytes as the terminal finds them, before any
// decoding; what comes between them is decoded in its order.
void TerminalKeyboard::Type(std::string_view bytes) {
  const SignalCharacters& characters = input_.signalCharacters();
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::optional<SignalKey> key = characters.KeyOf(static_cast<std::uint8_t>(bytes[at]));
    if (!key) continue;
    Decode(bytes.substr(start, at - start));
    start = at + 1;
    Signal(*key, bytes[at]);
  }
  Decode(bytes.substr(start));
}

void TerminalKeyboard::Decode(std::string_view bytes) {
  if (bytes.empty()) return;
  decoder_.Push(transcoder_.Transcode(bytes));
  Collect();
}

void TerminalKeyboard::Signal(SignalKey key, char byte) {
  switch (key) {
    case SignalKey::Interrupt: AddSignalKey(kBreakKey, KeyPoll::Mark::Break, SIGINT); return;
    // In an answer line the quit character is the editing key it is there.
    case SignalKey::Quit:
      AddSignalKey(KeyCode::Character(static_cast<std::uint8_t>(byte)), KeyPoll::Mark::Quit, SIGQUIT);
      return;
    case SignalKey::Suspend: input_.SuspendJob(); return;
  }
}

void TerminalKeyboard::AddSignalKey(KeyCode code, KeyPoll::Mark mark, int signal) {
  // A sequence cut by it is taken as it stands, so the keys keep their order.
  if (decoder_.IsWaiting()) {
    decoder_.Timeout();
    Collect();
  }
  // With the signal ignored, the character is the plain key it was.
  const KeyPoll::Mark stands = signals_.Ends(signal) ? mark : KeyPoll::Mark::Plain;
  if (typeahead_.Add({DecodedKey::Kind::Key, code, stands}, clock_.Now())) input_.Bell();
}

void TerminalKeyboard::Collect() {
  const auto now = clock_.Now();
  while (auto key = decoder_.Next())
    if (typeahead_.Add(std::move(*key), now)) input_.Bell();
}

// Takes what the terminal has sent, without waiting; keys beyond the typeahead
// are lost, so a flood costs no more than a full buffer. The terminal's answers
// never reach the decoder. What came before a hang-up is typed as it came.
void TerminalKeyboard::Read() {
  const std::string keys = input_.ReadTyped();
  if (!keys.empty()) Type(keys);
}

std::optional<Clock::TimePoint> TerminalKeyboard::TimeoutAt() const {
  if (decoder_.IsWaiting()) return input_.lastInput() + kEscapeTimeout;
  return input_.HeldUntil();
}

void TerminalKeyboard::TimeOut(Clock::TimePoint now) {
  const auto quiet = now - input_.lastInput();
  if (const auto held = input_.HeldUntil(); held && now >= *held) Type(input_.ReleaseHeld());
  // What the decoder holds came before anything still held back.
  if (decoder_.IsWaiting() && quiet >= kEscapeTimeout) {
    decoder_.Timeout();
    Collect();
  }
}

void TerminalKeyboard::TakeAll() {
  if (input_.HeldUntil()) Type(input_.ReleaseHeld());
  if (decoder_.IsWaiting()) {
    decoder_.Timeout();
    Collect();
  }
}

KeyPoll TerminalKeyboard::Poll() {
  if (const int signal = EndingNow(signals_, input_.HungUp())) return KeyPoll::EndingSignal(signal);
  Read();
  TimeOut(clock_.Now());
  if (input_.HungUp()) TakeAll();
  if (auto key = NextKey()) return std::move(*key);
  if (input_.HungUp()) return KeyPoll::Ending(KeyPoll::Status::HangUp);
  return {};
}

void TerminalKeyboard::AwaitInput() {
  if (input_.HungUp() || signals_.EndingSignal() != 0 || !typeahead_.IsEmpty() || input_.HasTyped()) return;
  input_.AwaitTyped(TimeoutAt());
}

KeyPoll SessionKeyboard::Poll() {
  session_.Service();
  if (const int signal = EndingNow(signals_, session_.HungUp())) return KeyPoll::EndingSignal(signal);
  if (session_.HungUp()) {
    // Keys from a file were not sent on the line that went.
    if (keyboard_->IsRedirected()) return KeyPoll::Ending(KeyPoll::Status::HangUp);
    const KeyPoll poll = keyboard_->Poll();
    return poll.status == KeyPoll::Status::None ? KeyPoll::Ending(KeyPoll::Status::HangUp) : poll;
  }
  if (session_.TooSmall()) return DropWhileTooSmall();
  return keyboard_->Poll();
}

// Keys typed at the notice were typed at no screen; keys from a file wait for one.
KeyPoll SessionKeyboard::DropWhileTooSmall() {
  if (keyboard_->IsRedirected()) return {};
  for (;;) {
    const KeyPoll poll = keyboard_->Poll();
    if (poll.status != KeyPoll::Status::Key) return poll;
    // The interrupt and quit characters end the run as their signals, even where
    // an answer line would have taken them.
    if (poll.mark == KeyPoll::Mark::Break) return KeyPoll::EndingSignal(SIGINT);
    if (poll.mark == KeyPoll::Mark::Quit) return KeyPoll::EndingSignal(SIGQUIT);
  }
}

void SessionKeyboard::AwaitInput() {
  session_.Service();
  if (signals_.EndingSignal() != 0 || session_.HungUp()) return;
  if (!session_.TooSmall() || !keyboard_->IsRedirected()) {
    keyboard_->AwaitInput();
    return;
  }
  // Only a resize (or a signal that ends the program) can change anything now.
  pollfd ready{signals_.fd(), POLLIN, 0};
  while (clock_.Poll(&ready, 1, session_.KeyWaitUntil(std::nullopt)) < 0 && errno == EINTR) {
  }
  signals_.Drain();
}

}  // namespace vexo
