#include "platform/terminal/TerminalSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <utility>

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

// Keys read while the program was not asking for them (during an animation) are
// kept up to this much; the rest waits in the terminal.
constexpr std::size_t kKeptKeyBytes = 4096;

bool IsSocket(int fd) {
  struct stat status {};
  return fd >= 0 && fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

// A socket's caller who has gone shows only as the end of what it sends, which
// poll reports on its own only when asked.
#ifdef POLLRDHUP
constexpr short kReadHangUp = POLLRDHUP;
#else
constexpr short kReadHangUp = 0;
#endif

bool SameDevice(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, TerminalCapabilities capabilities,
                                 std::shared_ptr<const OutputCharset> charset, SignalSource& signals,
                                 Clock& clock, std::optional<RemoteCaller> remote)
    : signals_(signals),
      clock_(clock),
      inputFd_(inputFd),
      outputFd_(outputFd),
      renderer_(capabilities, std::move(charset)),
      lineBytesPerSecond_(LineBytesPerSecond(outputFd)) {
  if (remote) {
    remote_ = true;
    codec_ = std::move(remote->codec);
    remoteRows_ = remote->rows;
  }
  isSocket_ = IsSocket(inputFd_);
  outputSocket_ = IsSocket(outputFd_);
  if (outputFd_ >= 0) {
    if (const int own = OpenOwnDescription(outputFd_); own >= 0) {
      outputFd_ = own;
      ownOutput_ = true;
    }
  }
  signals_.WatchTerminalSignals();
  if (inputFd_ >= 0 && tcgetattr(inputFd_, &saved_) == 0) haveSaved_ = true;
  termios output{};
  // Keys from elsewhere leave the terminal's own signal keys working: the notice names them too.
  // A caller's keys are all keys, as they were on the BBS's line.
  if (remote_)
    signalCharacters_ = {};
  else if (haveSaved_)
    signalCharacters_ = SignalCharactersOf(saved_);
  else if (outputFd_ >= 0 && tcgetattr(outputFd_, &output) == 0)
    signalCharacters_ = SignalCharactersOf(output);
  if (outputFd_ >= 0) armedReset_ = Wire(renderer_.EmergencyReset());
  signals_.RestoreOnCrash(outputFd_, armedReset_, haveSaved_ ? inputFd_ : -1, saved_);
  EnterRawMode();
  if (codec_) lineSize_ = codec_->Size();
  CheckSize();
  if (codec_ && outputFd_ >= 0) WriteWire(codec_->Greeting());
  // Before the first frame, so that the style asked for is the user's.
  AskTerminal();
  Redraw();
}

TerminalSession::~TerminalSession() {
  if (finished_) return;
  finished_ = true;
  if (outputFd_ >= 0) Write(renderer_.End(Shown().cursor));
  SettleAnswers(false);
  GiveBack();
}

void TerminalSession::GiveBack() {
  RestoreSettings();
  signals_.ForgetCrashRestore();
  if (ownOutput_) close(outputFd_);
  ownOutput_ = false;
  outputFd_ = -1;
}

void TerminalSession::EnterRawMode() {
  if (!haveSaved_) return;
  termios raw = saved_;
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

void TerminalSession::RestoreSettings() {
  if (!haveSaved_) return;
  // Output given up would never drain.
  const int when = outputDropped_ || hungUp_ ? TCSANOW : TCSADRAIN;
  while (tcsetattr(inputFd_, when, &saved_) != 0 && errno == EINTR) {
  }
}

void TerminalSession::CheckSize() {
  tooSmall_ = false;
  shownRows_ = kScreenRows;
  // A terminal that does not tell its size is taken to be large enough.
  if (const auto [columns, rows] = ToldSize(); columns != 0 && rows != 0) {
    columns_ = columns;
    rows_ = rows;
    tooSmall_ = columns_ < kFewestColumns || rows_ < kFewestRows;
    shownRows_ = ShownRows(rows_);
  }
  renderer_.SetTerminalRows(shownRows_);
}

// A caller's line knows the size best, the terminal next; what the BBS wrote
// may be older than either.
std::pair<int, int> TerminalSession::ToldSize() const {
  if (lineSize_ && lineSize_->first > 0 && lineSize_->second > 0) return *lineSize_;
  winsize size{};
  if (outputFd_ >= 0 && ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col != 0 && size.ws_row != 0)
    return {size.ws_col, size.ws_row};
  if (remoteRows_ > 0) return {kScreenColumns, remoteRows_};
  return {0, 0};
}

ShownScreen TerminalSession::Shown() const {
  ShownScreen shown = FitToRows(grid_, cursor_, shownRows_);
  if (!notice_.empty()) LayNotice(shown.grid, shownRows_, notice_, noticeAttribute_);
  return shown;
}

void TerminalSession::SetNotice(std::string_view text, std::uint8_t attribute) {
  if (notice_ == text && noticeAttribute_ == attribute) return;
  notice_ = text;
  noticeAttribute_ = attribute;
  if (outputFd_ < 0 || !haveFrame_ || tooSmall_ || finished_) return;
  const std::string bytes = ShownFrame();
  ArmCrashRestore();
  Write(bytes);
}

void TerminalSession::SetTimes(std::optional<Clock::TimePoint> look, std::optional<Clock::TimePoint> end) {
  lookAt_ = look;
  endAt_ = end;
}

std::optional<Clock::TimePoint> TerminalSession::KeyWaitUntil(
    std::optional<Clock::TimePoint> deadline) const {
  if (!lookAt_) return deadline;
  if (!deadline) return lookAt_;
  return std::min(*deadline, *lookAt_);
}

std::string TerminalSession::LeaveKeyName() const {
  const auto& interrupt = signalCharacters_.interrupt;
  if (!interrupt || !signals_.Ends(SIGINT)) return {};
  return SignalKeyName(*interrupt);
}

std::string TerminalSession::ShownFrame() {
  const ShownScreen shown = Shown();
  return renderer_.Frame(shown.grid, shown.cursor);
}

void TerminalSession::Redraw() {
  if (outputFd_ < 0) return;
  if (tooSmall_) {
    Write(renderer_.SizeNotice(columns_, rows_, LeaveKeyName()));
    return;
  }
  std::string bytes = renderer_.Begin();
  // Once, on the first screen cleared: whether the terminal really repeats.
  if (!repeatsAsked_ && AnswersReachUs()) {
    repeatsAsked_ = true;
    const std::string question = renderer_.AskWhetherRepeats();
    if (!question.empty()) queries_.ExpectPosition();
    bytes += question;
  }
  if (haveFrame_) bytes += ShownFrame();
  Write(bytes);
}

void TerminalSession::Service() {
  if (finished_) return;
  bool retake = false;
  // A caller's line has no stop.
  if (signals_.TakeSuspend() && !remote_) {
    Suspend();
    retake = true;
  }
  // Also after a stop the program did not ask for: the shell may have changed the
  // settings and drawn over the screen.
  if (signals_.TakeContinue()) retake = true;
  const bool resized = signals_.TakeResize() || std::exchange(lineResized_, false);
  if (retake) EnterRawMode();
  if (retake || resized) {
    CheckSize();
    Redraw();
  }
}

void TerminalSession::Suspend() {
  if (outputFd_ >= 0) Write(renderer_.Suspend());
  SettleAnswers(true);
  RestoreSettings();
  signals_.StopProcess();
}

void TerminalSession::Draw(const ScreenGrid& grid, const CursorState& cursor) {
  grid_ = grid;
  cursor_ = cursor;
  haveFrame_ = true;
  Service();
  if (outputFd_ < 0 || tooSmall_) return;
  ReleaseCursorStyle();
  const std::string bytes = ShownFrame();
  ArmCrashRestore();
  Write(bytes);
}

std::size_t TerminalSession::OutputBacklog() const {
  if (outputFd_ < 0 || outputBroken_) return 0;
  pollfd ready{outputFd_, POLLOUT, 0};
  if (poll(&ready, 1, 0) == 0) return static_cast<std::size_t>(-1);
  int queued = 0;
  std::size_t backlog =
      ioctl(outputFd_, TIOCOUTQ, &queued) == 0 && queued > 0 ? static_cast<std::size_t>(queued) : 0;
  const auto now = clock_.Now();
  if (lineBytesPerSecond_ > 0 && lineFreeAt_ > now) {
    const double seconds = std::chrono::duration<double>(lineFreeAt_ - now).count();
    backlog = std::max(backlog, static_cast<std::size_t>(seconds * lineBytesPerSecond_));
  }
  return backlog;
}

void TerminalSession::Bell() { Write("\a"); }

void TerminalSession::Sleep(Clock::Duration duration, int wakeFd) {
  SleepUntil(clock_.Now() + duration, 0, wakeFd);
}

void TerminalSession::SleepUntil(Clock::TimePoint deadline, std::uint64_t report, int wakeFd) {
  bool woken = false;
  for (;;) {
    Service();
    if (signals_.EndingSignal() != 0 || hungUp_ || woken) return;
    if (report != 0 && HasShown(report)) return;
    if (deadline <= clock_.Now()) return;
    // Asking for no event still hears a hang-up, and leaves the keys unread,
    // unless an answer may come among them.
    const bool listen = queries_.IsWaitingForAnswers() && keys_.size() < kKeptKeyBytes;
    const short hangUp = isSocket_ ? kReadHangUp : 0;
    pollfd ready[3] = {{signals_.fd(), POLLIN, 0},
                       {inputFd_, static_cast<short>((listen ? POLLIN : 0) | hangUp), 0},
                       {wakeFd, POLLIN, 0}};
    clock_.Poll(ready, 3, deadline);
    if ((ready[1].revents & (POLLHUP | hangUp)) != 0)
      hungUp_ = true;
    else if ((ready[1].revents & POLLIN) != 0)
      ReadInput();
    signals_.Drain();
    woken = ready[2].revents != 0;
  }
}

void TerminalSession::Finish(const ScreenGrid& grid, const CursorState& cursor) {
  if (finished_) return;
  grid_ = grid;
  cursor_ = cursor;
  haveFrame_ = true;
  Service();
  finished_ = true;
  if (outputFd_ >= 0) {
    // A terminal still too small keeps its notice; the screen would not fit.
    std::string bytes = tooSmall_ ? std::string() : ShownFrame();
    bytes += renderer_.End(Shown().cursor);
    Write(bytes);
  }
  SettleAnswers(false);
  GiveBack();
}

void TerminalSession::ReadInput() {
  if (inputFd_ < 0 || hungUp_ || keys_.size() >= kKeptKeyBytes) return;
  pollfd ready{inputFd_, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return;
  if ((ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    hungUp_ = true;
    return;
  }
  char buffer[4096];
  const ssize_t count = read(inputFd_, buffer, sizeof buffer);
  if (count > 0) {
    lastInput_ = clock_.Now();
    std::string_view bytes(buffer, static_cast<std::size_t>(count));
    std::string unwrapped;
    if (codec_) {
      unwrapped = codec_->Decode(bytes);
      WriteWire(codec_->TakeReplies());
      if (const auto size = codec_->Size(); size != lineSize_) {
        lineSize_ = size;
        lineResized_ = true;
      }
      bytes = unwrapped;
    }
    keys_ += queries_.Filter(bytes);
    UseAnswers();
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // A zero read or EIO: the terminal is gone.
  hungUp_ = true;
}

std::string TerminalSession::TakeKeys() {
  std::string keys;
  keys.swap(keys_);
  return keys;
}

// The answers come on the keyboard's terminal; asked on another, they would be
// left there for the next program to read.
bool TerminalSession::AnswersReachUs() const {
  // A caller's line carries them back whatever it is.
  if (remote_) return inputFd_ >= 0 && outputFd_ >= 0;
  return inputFd_ >= 0 && outputFd_ >= 0 && haveSaved_ && SameDevice(inputFd_, outputFd_);
}

void TerminalSession::AskTerminal() {
  if (!AnswersReachUs()) return;
  const TerminalCapabilities& shown = renderer_.capabilities();
  const auto now = clock_.Now();
  // --monochrome has no use for more colours.
  const bool palette = shown.asksPalette && shown.colors == ColorMode::Sixteen;
  Write(queries_.Start(shown.cursor == CursorStyle::ShapeSequence, palette, now));
  cursorStyleHeld_ = !queries_.CursorStyleSettled(now);
  renderer_.HoldCursorStyle(cursorStyleHeld_);
}

bool TerminalSession::ReleaseCursorStyle() {
  if (!cursorStyleHeld_ || !queries_.CursorStyleSettled(clock_.Now())) return false;
  cursorStyleHeld_ = false;
  renderer_.HoldCursorStyle(false);
  return true;
}

void TerminalSession::UseAnswers() {
  const std::string followUp = queries_.FollowUp();
  if (!followUp.empty()) Write(followUp);
  if (const auto style = queries_.cursorStyle()) renderer_.GiveBackCursorStyle(*style);
  if (const auto position = queries_.TakePosition())
    renderer_.CursorReported(position->first, position->second);
  bool redraw = ReleaseCursorStyle();
  if (queries_.HasCubePalette() && renderer_.capabilities().colors == ColorMode::Sixteen) {
    renderer_.UseColors(ColorMode::Palette256);
    redraw = true;
  }
  if (redraw && haveFrame_ && !tooSmall_ && !finished_ && outputFd_ >= 0) {
    const std::string bytes = ShownFrame();
    ArmCrashRestore();
    Write(bytes);
  }
  ArmCrashRestore();
}

// Answers still on their way at a stop or the end would reach the shell as typed
// text; a terminal that has answered before gets a moment to send them.
void TerminalSession::SettleAnswers(bool keepKeys) {
  const auto deadline = clock_.Now() + kAnswerPatience;
  while (queries_.AnswersReports() && queries_.IsWaitingForAnswers() && !hungUp_ &&
         signals_.EndingSignal() == 0) {
    if (!keepKeys) keys_.clear();
    if (deadline <= clock_.Now() || keys_.size() >= kKeptKeyBytes) break;
    pollfd ready[2] = {{signals_.fd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
    clock_.Poll(ready, 2, deadline);
    if ((ready[1].revents & POLLIN) != 0)
      ReadInput();
    else if ((ready[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      break;
    signals_.Drain();
  }
  if (!keepKeys) keys_.clear();
}

void TerminalSession::ArmCrashRestore() {
  if (outputFd_ < 0 || finished_) return;
  std::string bytes = Wire(renderer_.EmergencyReset());
  if (bytes == armedReset_) return;
  armedReset_ = std::move(bytes);
  signals_.RestoreOnCrash(outputFd_, armedReset_, haveSaved_ ? inputFd_ : -1, saved_);
}

bool TerminalSession::PacesByReports(Clock::TimePoint now) const {
  return queries_.HasAsked() && lineBytesPerSecond_ == 0 && !queries_.IsSilent(now);
}

std::uint64_t TerminalSession::AskShown() {
  Write(queries_.AskShown());
  return queries_.lastShownAsked();
}

// Never blocks the program's reaction to a signal: the terminal is written without
// blocking and waited for beside the signal pipe. Once an ending signal has come,
// what the terminal does not take at once is dropped; at the end, what it does not
// take within kEndPatience; once the time kept for the program has ended, what
// it does not take at once.
void TerminalSession::Write(std::string_view bytes) {
  if (codec_)
    WriteWire(codec_->Encode(bytes));
  else
    WriteWire(bytes);
}

std::string TerminalSession::Wire(std::string_view bytes) const {
  return codec_ ? codec_->Encode(bytes) : std::string(bytes);
}

void TerminalSession::WriteWire(std::string_view bytes) {
  if (outputFd_ < 0 || outputBroken_ || hungUp_) return;
  auto lastProgress = clock_.Now();
  if (lineBytesPerSecond_ > 0) {
    lineFreeAt_ = std::max(lineFreeAt_, lastProgress) +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(static_cast<double>(bytes.size()) / lineBytesPerSecond_));
  }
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
      if (signals_.EndingSignal() != 0 || (finished_ && giveUpAt <= now) || (endAt_ && *endAt_ <= now)) {
        outputDropped_ = true;
        return;
      }
      pollfd ready[2] = {{outputFd_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
      clock_.Poll(ready, 2, finished_ ? std::optional(giveUpAt) : endAt_);
      signals_.Drain();
      continue;
    }
    // A terminal that has gone away takes nothing more; a caller's line that
    // fails has hung up, whatever it says.
    outputBroken_ = true;
    if (remote_ || (written < 0 && errno == EIO)) hungUp_ = true;
    return;
  }
}

long TerminalSession::WriteSome(std::string_view bytes) {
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
