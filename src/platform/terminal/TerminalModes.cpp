#include "platform/terminal/TerminalModes.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vexo {
namespace {

// What the settings make signals: nothing without ISIG, nothing for a disabled
// character, and only characters of their own byte (a byte above 127 is part
// of a typed letter).
SignalCharacters SignalCharactersOf(const termios& settings) {
  if ((settings.c_lflag & ISIG) == 0) return {};
  const auto character = [&settings](int index) -> std::optional<std::uint8_t> {
    const cc_t value = settings.c_cc[index];
    if (value == _POSIX_VDISABLE || value > 0x7F) return std::nullopt;
    return static_cast<std::uint8_t>(value);
  };
  return {character(VINTR), character(VQUIT), character(VSUSP)};
}

}  // namespace

TerminalModes::TerminalModes(int inputFd, int outputFd, bool signalKeys, SignalSource& signals)
    : signals_(signals), inputFd_(inputFd) {
  termios settings{};
  if (inputFd_ >= 0 && tcgetattr(inputFd_, &settings) == 0) saved_ = settings;
  // Keys from elsewhere leave the terminal's own signal keys working: the notice names them too.
  termios output{};
  if (!signalKeys)
    signalCharacters_ = {};
  else if (saved_)
    signalCharacters_ = SignalCharactersOf(*saved_);
  else if (outputFd >= 0 && tcgetattr(outputFd, &output) == 0)
    signalCharacters_ = SignalCharactersOf(output);
}

void TerminalModes::EnterRaw() {
  if (!saved_) return;
  termios raw = *saved_;
  // As cfmakeraw: no signals from Ctrl+C, Ctrl+\ or Ctrl+Z, no flow control, no
  // CR to LF, no echo, bytes as they come.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  while (tcsetattr(inputFd_, TCSADRAIN, &raw) != 0 && errno == EINTR) {
  }
}

void TerminalModes::Restore(bool drain) {
  if (!saved_) return;
  const int when = drain ? TCSADRAIN : TCSANOW;
  while (tcsetattr(inputFd_, when, &*saved_) != 0 && errno == EINTR) {
  }
}

void TerminalModes::RestoreOnCrash(int outputFd, std::string bytes) {
  if (armed_ == bytes) return;
  armed_ = std::move(bytes);
  signals_.RestoreOnCrash(outputFd, *armed_, saved_ ? inputFd_ : -1, saved_.value_or(termios{}));
}

void TerminalModes::ForgetCrashRestore() { signals_.ForgetCrashRestore(); }

std::string Described(const TerminalModes& modes) {
  std::string text =
      modes.HasSettings() ? "raw mode, the settings saved to give back" : "no settings of its own";
  const SignalCharacters& keys = modes.signalCharacters();
  const auto name = [](const std::optional<std::uint8_t>& key) { return key ? SignalKeyName(*key) : "none"; };
  return text + "; the signal keys: interrupt " + name(keys.interrupt) + ", quit " + name(keys.quit) +
         ", suspend " + name(keys.suspend);
}

}  // namespace vexo
