#include "platform/terminal/TerminalLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <utility>

#include "console/ScreenGrid.h"
#include "platform/terminal/CallerScreen.h"

namespace vexo {
namespace {

// The terminal opened a second time, for a description of our own: O_NONBLOCK on
// the one we were given would be shared with the shell and every other program
// on it. -1 when the name leads elsewhere or cannot be opened.
int OpenOwnDescription(int fd) {
  char name[PATH_MAX];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  const int own = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat given {};
  struct stat opened {};
  if (fstat(fd, &given) != 0 || fstat(own, &opened) != 0 || given.st_rdev != opened.st_rdev) {
    close(own);
    return -1;
  }
  return own;
}

// The bytes a second of a line set slower than 38400 bit/s, the speed a local
// terminal reports whatever it does; 0 otherwise. Ten bits carry a byte.
double LineBytesPerSecond(int fd) {
  termios settings{};
  if (fd < 0 || tcgetattr(fd, &settings) != 0) return 0;
  static constexpr std::pair<speed_t, int> kSpeeds[] = {
      {B300, 300}, {B600, 600}, {B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}};
  const speed_t speed = cfgetospeed(&settings);
  for (const auto& [code, bits] : kSpeeds)
    if (code == speed) return bits / 10.0;
  return 0;
}

bool IsSocket(int fd) {
  struct stat status {};
  return fd >= 0 && fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

// Poll reports a socket's caller gone on its own only when asked.
#ifdef POLLRDHUP
constexpr short kReadHangUp = POLLRDHUP;
#else
constexpr short kReadHangUp = 0;
#endif

// More than a caller types ahead before a hang-up; a line that still pours in
// keys then is cut there.
constexpr std::size_t kMostRestBytes = 65536;

}  // namespace

TerminalLine::TerminalLine(int inputFd, int outputFd, std::optional<RemoteCaller> remote,
                           SignalSource& signals, Clock& clock, Trace& trace)
    : signals_(signals),
      clock_(clock),
      trace_(trace),
      inputFd_(inputFd),
      outputFd_(outputFd),
      inputSocket_(IsSocket(inputFd)),
      outputSocket_(IsSocket(outputFd)),
      remote_(std::move(remote)),
      bytesPerSecond_(LineBytesPerSecond(outputFd)) {
  if (outputFd_ >= 0) {
    if (const int own = OpenOwnDescription(outputFd_); own >= 0) {
      outputFd_ = own;
      ownOutput_ = true;
    }
  }
  if (remote_ && remote_->codec) lineSize_ = remote_->codec->Size();
}

void TerminalLine::Close() {
  if (ownOutput_) close(outputFd_);
  ownOutput_ = false;
  outputFd_ = -1;
}

short TerminalLine::HangUpEvents() const { return inputSocket_ ? kReadHangUp : 0; }

std::string TerminalLine::Described() const {
  const auto kind = [](int fd, bool socket) -> std::string {
    if (fd < 0) return "none";
    return "fd " + std::to_string(fd) +
           (socket            ? " (a socket)"
            : isatty(fd) == 1 ? " (a terminal)"
                              : " (a pipe or file)");
  };
  std::string text =
      "keys on " + kind(inputFd_, inputSocket_) + ", screen on " + kind(outputFd_, outputSocket_);
  if (ownOutput_) text += ", opened again as our own";
  if (remote_) text += remote_->codec ? ", a caller speaking telnet" : ", a caller's bytes as they are";
  if (bytesPerSecond_ > 0)
    text += ", " + std::to_string(static_cast<int>(bytesPerSecond_)) + " bytes a second";
  else
    text += ", at a local terminal's speed";
  return text;
}

// A BBS tells a door of its caller's hang-up by SIGHUP too (a pty's is the
// kernel's); the keys the caller sent before it still count.
bool TerminalLine::HungUp() const { return hungUp_ || (remote_ && signals_.EndingSignal() == SIGHUP); }

void TerminalLine::HangUp(const char* how) {
  if (!hungUp_) trace_.Note("line", [how] { return std::string("hung up: ") + how; });
  hungUp_ = true;
  TakeRest();
}

void TerminalLine::NoteHangUp() { HangUp("seen in a wait"); }

void TerminalLine::TakeRest() {
  if (inputEnded_) return;
  while (rest_.size() < kMostRestBytes) {
    std::optional<std::string> bytes = ReadOnce();
    if (!bytes) break;
    rest_ += *bytes;
  }
  inputEnded_ = true;
  if (!rest_.empty())
    trace_.Note("line", [&] { return std::to_string(rest_.size()) + " bytes that came before the hang-up"; });
}

void TerminalLine::Drop(std::size_t bytes, const char* why) {
  outputDropped_ = true;
  trace_.Note("line", [&] { return std::to_string(bytes) + " bytes dropped unsent: " + why; });
}

std::optional<std::string> TerminalLine::Read() {
  if (!hungUp_ && HungUp()) HangUp("the BBS's SIGHUP");
  if (!rest_.empty()) return std::exchange(rest_, {});
  return ReadOnce();
}

std::optional<std::string> TerminalLine::ReadOnce() {
  if (inputFd_ < 0 || inputEnded_) return std::nullopt;
  pollfd ready{inputFd_, POLLIN, 0};
  if (clock_.Poll(&ready, 1, clock_.Now()) <= 0) return std::nullopt;
  // What came before a hang-up is read first: the hang-up is the end of it.
  if ((ready.revents & POLLIN) == 0 && (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    inputEnded_ = true;
    HangUp("the terminal has gone");
    return std::nullopt;
  }
  char buffer[4096];
  const ssize_t count = read(inputFd_, buffer, sizeof buffer);
  if (count > 0) {
    lastInput_ = clock_.Now();
    const std::string_view bytes(buffer, static_cast<std::size_t>(count));
    LineCodec* codec = remote_ ? remote_->codec.get() : nullptr;
    if (codec == nullptr) return std::string(bytes);
    std::string unwrapped = codec->Decode(bytes);
    WriteWire(codec->TakeReplies());
    if (const auto size = codec->Size(); size != lineSize_) {
      lineSize_ = size;
      resized_ = true;
      trace_.Note("line", [&] {
        return "the caller's window is " + std::to_string(size->first) + "x" + std::to_string(size->second);
      });
    }
    return unwrapped;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
  // A zero read or EIO: the terminal is gone.
  inputEnded_ = true;
  HangUp(count == 0 ? "the input has ended" : "the terminal's read fails");
  return std::nullopt;
}

// A caller's line knows the size best, the terminal next; what the BBS wrote
// may be older than either.
TerminalSize TerminalLine::ToldSize() const {
  std::optional<ScreenSize> pty;
  winsize size{};
  if (outputFd_ >= 0 && ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && size.ws_row != 0)
    pty = ScreenSize{size.ws_col, size.ws_row};
  if (!remote_) {
    if (!pty) return {};
    return {pty->columns, pty->rows, true};
  }
  SizeWords words;
  // The line's protocol tells a change of size; an answer is only for the start.
  const auto& report = lineSize_ ? lineSize_ : reportedSize_ ? reportedSize_ : remote_->reported;
  if (report) words.report = ScreenSize{report->first, report->second};
  words.pageLength = remote_->rows;
  words.pty = pty;
  const CallerScreen caller = ChooseCallerScreen(words);
  return {caller.size.columns, caller.size.rows, caller.reported};
}

void TerminalLine::Reported(std::pair<int, int> size) {
  if (size.first <= 0 || size.second <= 0 || reportedSize_ == size) return;
  reportedSize_ = size;
  resized_ = true;
}

std::size_t TerminalLine::Backlog() const {
  if (outputFd_ < 0 || outputBroken_) return 0;
  pollfd ready{outputFd_, POLLOUT, 0};
  if (clock_.Poll(&ready, 1, clock_.Now()) == 0) return static_cast<std::size_t>(-1);
  int queued = 0;
  std::size_t backlog =
      ioctl(outputFd_, TIOCOUTQ, &queued) == 0 && queued > 0 ? static_cast<std::size_t>(queued) : 0;
  const auto now = clock_.Now();
  if (bytesPerSecond_ > 0 && freeAt_ > now) {
    const double seconds = std::chrono::duration<double>(freeAt_ - now).count();
    backlog = std::max(backlog, static_cast<std::size_t>(seconds * bytesPerSecond_));
  }
  return backlog;
}

void TerminalLine::Greet() {
  if (remote_ && remote_->codec && outputFd_ >= 0) WriteWire(remote_->codec->Greeting());
}

void TerminalLine::Write(std::string_view bytes) {
  if (remote_ && remote_->codec)
    WriteWire(remote_->codec->Encode(bytes));
  else
    WriteWire(bytes);
}

std::string TerminalLine::Wire(std::string_view bytes) const {
  return remote_ && remote_->codec ? remote_->codec->Encode(bytes) : std::string(bytes);
}

// Never blocks the program's reaction to a signal: the terminal is written without
// blocking and waited for beside the signal pipe. Once an ending signal has come,
// what the terminal does not take at once is dropped; at the end, what it does not
// take within kEndPatience; once the time kept for the program has ended, what
// it does not take at once.
void TerminalLine::WriteWire(std::string_view bytes) {
  if (outputFd_ < 0 || outputBroken_ || hungUp_) return;
  auto lastProgress = clock_.Now();
  if (bytesPerSecond_ > 0) {
    freeAt_ = std::max(freeAt_, lastProgress) +
              std::chrono::duration_cast<Clock::Duration>(
                  std::chrono::duration<double>(static_cast<double>(bytes.size()) / bytesPerSecond_));
  }
  bool waited = false;
  while (!bytes.empty()) {
    const long written = WriteSome(bytes);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      lastProgress = clock_.Now();
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto giveUpAt = lastProgress + kEndPatience;
      const auto now = clock_.Now();
      if (signals_.EndingSignal() != 0 || (ending_ && giveUpAt <= now) || (dropFrom_ && *dropFrom_ <= now)) {
        Drop(bytes.size(), signals_.EndingSignal() != 0 ? "a signal ends the program"
                           : ending_ && giveUpAt <= now ? "the terminal took nothing for the end's patience"
                                                        : "the call's time is over");
        return;
      }
      if (!std::exchange(waited, true))
        trace_.Note("line", [&] {
          return "the terminal takes no more: waiting, " + std::to_string(bytes.size()) + " bytes to go";
        });
      pollfd ready[2] = {{outputFd_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
      clock_.Poll(ready, 2, ending_ ? std::optional(giveUpAt) : dropFrom_);
      signals_.Drain();
      continue;
    }
    // A terminal that has gone away takes nothing more; a caller's line that
    // fails has hung up, whatever it says.
    outputBroken_ = true;
    const int error = written < 0 ? errno : 0;
    trace_.Note("line", [error] {
      return std::string("a write fails (") + (error != 0 ? std::strerror(error) : "nothing taken") +
             "): nothing more is written";
    });
    if (remote_ || error == EIO) HangUp("a write fails");
    return;
  }
}

long TerminalLine::WriteSome(std::string_view bytes) {
  if (ownOutput_) return write(outputFd_, bytes.data(), bytes.size());
  // The BBS's socket keeps its flags: this one send does not wait.
  if (outputSocket_) return send(outputFd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  // The shared description is non-blocking only for the moment of the write.
  const int flags = fcntl(outputFd_, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(outputFd_, F_SETFL, flags | O_NONBLOCK);
  const long written = write(outputFd_, bytes.data(), bytes.size());
  const int savedErrno = errno;
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(outputFd_, F_SETFL, flags);
  errno = savedErrno;
  return written;
}

}  // namespace vexo
