#include "platform/plain/LinePort.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include "console/ScreenGrid.h"
#include "platform/charsets/CodePage437.h"
#include "text/Utf8Decode.h"

namespace vexo {
namespace {

// How long output may still take once a signal asks the program to end.
constexpr auto kEndingPatience = std::chrono::seconds(2);
// A terminal that says it takes output takes this much without blocking.
constexpr std::size_t kWriteChunk = 256;
// The longest line a caller may type; the answer line takes 255 of it.
constexpr std::size_t kLongestTyped = 1024;

bool IsFinalByte(char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

GlyphBytes PlainGlyphs(const OutputCharset& charset) {
  GlyphBytes glyphs;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const GlyphForm& form = charset.glyphs[byte];
    if (form.lineDrawing)
      glyphs[byte].assign(1, AsciiStandIn(static_cast<std::uint8_t>(byte)));
    else
      glyphs[byte].assign(form.bytes);
  }
  return glyphs;
}

LinePort::LinePort(LineSettings settings, SignalSource& signals, Clock& clock)
    : settings_(std::move(settings)), signals_(signals), clock_(clock), lastInput_(clock.Now()) {
  struct stat status {};
  socket_ = fstat(settings_.outputFd, &status) == 0 && S_ISSOCK(status.st_mode);
  if (settings_.caller && isatty(settings_.inputFd) == 1 && tcgetattr(settings_.inputFd, &saved_) == 0) {
    haveSaved_ = true;
    // The caller's keys one by one, as typed: no echo, no editing, no signals,
    // and the port's own line ends.
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    signals_.RestoreOnCrash(-1, "", settings_.inputFd, saved_);
    while (tcsetattr(settings_.inputFd, TCSADRAIN, &raw) != 0 && errno == EINTR) {
    }
  }
  if (settings_.codec) Send(settings_.codec->Greeting());
}

LinePort::~LinePort() { Finish(); }

void LinePort::Finish() {
  if (!atLineStart_) SendData(settings_.lineEnd);
  atLineStart_ = true;
  if (haveSaved_) {
    haveSaved_ = false;
    while (tcsetattr(settings_.inputFd, failed_ ? TCSANOW : TCSADRAIN, &saved_) != 0 && errno == EINTR) {
    }
    signals_.ForgetCrashRestore();
  }
}

std::string LinePort::Shown(std::string_view cp437) const {
  std::string shown;
  for (const char byte : cp437) shown += settings_.glyphs[static_cast<std::uint8_t>(byte)];
  return shown;
}

void LinePort::WriteLine(std::string_view text) {
  // A caller's terminal is 80 columns wide, and ANSI-BBS clients disagree on
  // where a line end after the last column goes: no row of it is filled.
  constexpr std::size_t kCallerRow = kScreenColumns - 1;
  while (settings_.caller && text.size() > kCallerRow) {
    SendData(Shown(text.substr(0, kCallerRow)) + settings_.lineEnd);
    text.remove_prefix(kCallerRow);
  }
  SendData(Shown(text) + settings_.lineEnd);
  atLineStart_ = true;
}

void LinePort::Write(std::string_view text) {
  if (text.empty()) return;
  SendData(Shown(text));
  atLineStart_ = false;
}

void LinePort::Bell() { SendData("\a"); }

void LinePort::SendData(std::string_view data) {
  if (settings_.codec)
    Send(settings_.codec->Encode(data));
  else
    Send(data);
}

void LinePort::Send(std::string_view bytes) {
  std::optional<Clock::TimePoint> giveUpAt;
  while (!bytes.empty() && !failed_) {
    if (!giveUpAt && signals_.EndingSignal() != 0) giveUpAt = clock_.Now() + kEndingPatience;
    if (giveUpAt && clock_.Now() >= *giveUpAt) return;
    pollfd ready[2] = {{settings_.outputFd, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
    clock_.Poll(ready, signals_.fd() >= 0 ? 2 : 1, giveUpAt);
    if ((ready[1].revents & POLLIN) != 0) signals_.Drain();
    if ((ready[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      failed_ = true;
      return;
    }
    if ((ready[0].revents & POLLOUT) == 0) continue;
    const std::size_t chunk = std::min(bytes.size(), kWriteChunk);
    const ssize_t sent = socket_ ? send(settings_.outputFd, bytes.data(), chunk, MSG_DONTWAIT | MSG_NOSIGNAL)
                                 : write(settings_.outputFd, bytes.data(), chunk);
    if (sent > 0)
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    else if (sent < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
      failed_ = true;
  }
}

std::optional<TextPort::Read> LinePort::ReadLineUntil(std::optional<Clock::TimePoint> deadline) {
  for (;;) {
    // Typed ahead or not, a line is edited and echoed only once it is asked
    // for, so that it stands after its question.
    std::size_t taken = 0;
    while (lines_.empty() && taken < received_.size()) {
      const char character = received_[taken++];
      settings_.caller ? Edit(character) : Collect(character);
    }
    received_.erase(0, taken);
    if (!echo_.empty()) SendData(std::exchange(echo_, {}));
    if (!lines_.empty()) {
      Read read{.status = Read::Status::Line, .line = std::move(lines_.front())};
      lines_.pop_front();
      if (settings_.echoesLines) SendData(Shown(read.line) + settings_.lineEnd);
      // The terminal's echo of Enter, or the port's own, has ended the line.
      atLineStart_ = true;
      return read;
    }
    // A caller's line that ends has hung up; other input has ended.
    if (failed_ || (ended_ && settings_.caller)) return Read{.status = Read::Status::HangUp};
    if (ended_) {
      if (typing_.empty()) return Read{.status = Read::Status::EndOfInput};
      EndTypedLine();
      continue;
    }
    if (const int signal = signals_.EndingSignal(); signal != 0)
      return Read{.status = Read::Status::Signal, .signal = signal};
    pollfd ready[2] = {{settings_.inputFd, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    const int count = clock_.Poll(ready, signals_.fd() >= 0 ? 2 : 1, deadline);
    if (count == 0 && deadline && clock_.Now() >= *deadline) return std::nullopt;
    if ((ready[1].revents & POLLIN) != 0) signals_.Drain();
    if ((ready[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0 && !Receive()) ended_ = true;
  }
}

bool LinePort::Receive() {
  char buffer[4096];
  const ssize_t got = read(settings_.inputFd, buffer, sizeof buffer);
  if (got < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  if (got == 0) return false;
  lastInput_ = clock_.Now();
  std::string_view bytes(buffer, static_cast<std::size_t>(got));
  if (!settings_.codec) {
    Decode(bytes);
    return true;
  }
  const std::string data = settings_.codec->Decode(bytes);
  Send(settings_.codec->TakeReplies());
  Decode(data);
  return true;
}

void LinePort::Decode(std::string_view bytes) {
  partial_ += settings_.transcoder.Transcode(bytes);
  std::string_view rest = partial_;
  while (!rest.empty()) {
    const Utf8Decoded character = DecodeUtf8(rest);
    if (character.status == Utf8Decoded::Status::Partial) break;
    rest.remove_prefix(character.length);
    if (character.status == Utf8Decoded::Status::Invalid) continue;
    if (character.codePoint < 0x80) {
      received_ += static_cast<char>(character.codePoint);
      continue;
    }
    // What code page 437 has not, or has only as the glyph of a control, no key types.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(character.codePoint);
    if (!byte || *byte < 0x20 || *byte == 0x7F) continue;
    received_ += static_cast<char>(*byte);
  }
  partial_ = std::string(rest);
}

void LinePort::EndTypedLine() {
  lines_.push_back(std::move(typing_));
  typing_.clear();
}

void LinePort::Collect(char character) {
  if (character != '\n') {
    if (typing_.size() < kLongestTyped) typing_ += character;
    return;
  }
  if (typing_.ends_with('\r')) typing_.pop_back();
  EndTypedLine();
}

void LinePort::Edit(char character) {
  const bool afterReturn = std::exchange(afterReturn_, false);
  if (escape_ == 1) {
    escape_ = character == '[' || character == 'O' ? 2 : 0;
    return;
  }
  if (escape_ == 2) {
    if (IsFinalByte(character)) escape_ = 0;
    return;
  }
  switch (character) {
    case '\x1b': escape_ = 1; return;
    case '\n':
      if (afterReturn) return;
      [[fallthrough]];
    case '\r':
      afterReturn_ = character == '\r';
      echo_ += settings_.lineEnd;
      EndTypedLine();
      return;
    case '\b':
    case '\x7f':
      if (typing_.empty()) return;
      typing_.pop_back();
      echo_ += "\b \b";
      return;
    case '\x03':
      // The break key acts at once, where it was typed.
      typing_ += character;
      EndTypedLine();
      return;
    case '\t':
      if (typing_.size() >= kLongestTyped) return;
      typing_ += character;
      echo_ += ' ';
      atLineStart_ = false;
      return;
    default: break;
  }
  if (static_cast<std::uint8_t>(character) < 0x20) return;
  if (typing_.size() >= kLongestTyped) {
    echo_ += '\a';
    return;
  }
  typing_ += character;
  echo_ += settings_.glyphs[static_cast<std::uint8_t>(character)];
  atLineStart_ = false;
}

}  // namespace vexo
