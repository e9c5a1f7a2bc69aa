#include "platform/terminal/TerminalSession.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

namespace vexo {

TerminalSession::TerminalSession(int inputFd, int outputFd, TerminalCapabilities capabilities,
                                 std::shared_ptr<const OutputCharset> charset, SignalSource& signals,
                                 Clock& clock, Trace& trace, std::optional<RemoteCaller> remote)
    : signals_(signals),
      clock_(clock),
      trace_(trace),
      line_(inputFd, outputFd, std::move(remote), signals, clock, trace),
      // A caller's keys are all keys, as they were on the BBS's line.
      modes_(line_.inputFd(), line_.outputFd(), !line_.IsRemote(), signals),
      screen_(capabilities, std::move(charset)) {
  signals_.WatchTerminalSignals();
  if (trace_.IsOn()) {
    queries_.KeepReplies();
    trace_.Note("line", [&] { return line_.Described(); });
    trace_.Note("modes", [&] { return Described(modes_); });
  }
  const int output = line_.outputFd();
  modes_.RestoreOnCrash(output,
                        output >= 0 ? line_.Wire(screen_.renderer().EmergencyReset()) : std::string());
  modes_.EnterRaw();
  CheckSize(SizeNews::Told);
  line_.Greet();
  // Before the first frame, so that the style asked for is the user's.
  AskTerminal();
  Redraw();
}

TerminalSession::~TerminalSession() {
  if (!finished_) End(false);
}

void TerminalSession::End(bool lastFrame) {
  finished_ = true;
  line_.Ending();
  if (line_.outputFd() >= 0) {
    // A terminal still too small keeps its notice; the screen would not fit.
    std::string bytes = lastFrame && !screen_.TooSmall() ? screen_.Frame() : std::string();
    bytes += screen_.End();
    Write(bytes);
  }
  SettleAnswers(false);
  modes_.Restore(line_.Drains());
  modes_.ForgetCrashRestore();
  line_.Close();
}

SizeChange TerminalSession::CheckSize(SizeNews news) {
  const TerminalSize size = line_.ToldSize();
  const SizeChange change = ChangeOfSize(drawn_, size, news);
  screen_.Fit(size);
  if (!trace_.IsOn() || size == tracedSize_) return change;
  tracedSize_ = size;
  trace_.Note("size", [&] {
    if (!size.Told()) return std::string("not told: taken as 80x25");
    return std::to_string(size.columns) + "x" + std::to_string(size.rows) +
           (size.known ? "" : " (nobody's own word)") + ": " +
           (screen_.TooSmall() ? "too small, the size notice shows instead"
                               : std::to_string(ShownRows(size.rows)) + " rows of the screen shown") +
           (screen_.PaintsToEdges() ? "" : ", erased to the edges only in the terminal's own colours");
  });
  return change;
}

void TerminalSession::Resize(SizeNews news) {
  const SizeChange change = CheckSize(news);
  trace_.Note("size", [&] {
    switch (change) {
      case SizeChange::None: return std::string("what the terminal shows is as drawn: nothing drawn");
      case SizeChange::Refit: return std::string("the terminal shows what was drawn: what differs drawn");
      case SizeChange::Redraw: break;
    }
    return std::string("what the terminal shows is not known: drawn afresh");
  });
  drawn_.size = screen_.size();
  if (change == SizeChange::Redraw) {
    Redraw();
  } else if (screen_.HasFrame() && line_.outputFd() >= 0 && !finished_) {
    // Nothing, or what differs; and what an erase may now draw that it could not.
    ShowFrame();
  }
}

void TerminalSession::Service() {
  if (finished_) return;
  bool retake = false;
  // A caller's line has no stop.
  if (signals_.TakeSuspend() && !line_.IsRemote()) {
    Suspend();
    retake = true;
  }
  // Also after a stop the program did not ask for: the shell may have changed the
  // settings and drawn over the screen.
  if (signals_.TakeContinue()) retake = true;
  const bool signalled = signals_.TakeResize();
  const bool reported = line_.TakeResize();
  // The line's first report is the size its terminal had all along.
  const bool firstReport = reported && !std::exchange(sizeReported_, true);
  const SizeNews news = signalled || (reported && !firstReport) ? SizeNews::Resized : SizeNews::Told;
  if (retake) {
    modes_.EnterRaw();
    CheckSize(news);
    Redraw();
  } else if (signalled || reported) {
    Resize(news);
  }
}

void TerminalSession::Suspend() {
  if (line_.outputFd() >= 0) Write(screen_.renderer().Suspend());
  SettleAnswers(true);
  modes_.Restore(line_.Drains());
  signals_.StopProcess();
}

void TerminalSession::SuspendJob() {
  signals_.StopJob();
  Service();
}

std::string TerminalSession::LeaveKeyName() const {
  const auto& interrupt = modes_.signalCharacters().interrupt;
  if (!interrupt || !signals_.Ends(SIGINT)) return {};
  return SignalKeyName(*interrupt);
}

void TerminalSession::Redraw() {
  if (line_.outputFd() < 0) return;
  drawn_ = {screen_.size(), false, false};
  if (screen_.TooSmall()) {
    drawn_.sinceClear = true;
    Write(screen_.SizeNotice(LeaveKeyName()));
    return;
  }
  std::string bytes = screen_.renderer().Begin();
  // Once, on the first screen cleared: whether the terminal really repeats.
  if (!repeatsAsked_ && AnswersReachUs()) {
    repeatsAsked_ = true;
    const std::string question = screen_.renderer().AskWhetherRepeats();
    if (!question.empty()) {
      queries_.ExpectPosition();
      repeatsAskedAt_ = clock_.Now();
      trace_.Note("asked", [&] { return "whether it repeats: " + Printable(question); });
    }
    bytes += question;
  }
  Write(bytes);
  if (screen_.HasFrame()) ShowFrame();
}

void TerminalSession::ShowFrame() {
  const std::string bytes = screen_.Frame();
  drawn_.sinceClear = true;
  drawn_.paintedToEdges = drawn_.paintedToEdges || screen_.PaintsToEdges();
  ArmCrashRestore();
  Write(bytes);
}

void TerminalSession::Draw(const ScreenGrid& grid, const CursorState& cursor) {
  screen_.Take(grid, cursor);
  // The sizes told meanwhile are served before the first screen is drawn.
  if (line_.outputFd() >= 0) AwaitRepeatAnswer();
  Service();
  if (line_.outputFd() < 0 || screen_.TooSmall()) return;
  ReleaseCursorStyle();
  ShowFrame();
}

void TerminalSession::AwaitRepeatAnswer() {
  if (!repeatsAskedAt_) return;
  // Until it has answered, counted from what the line last carried as well: on
  // a slow one a caller's telnet answers well before its terminal can.
  const auto until = [&] {
    const Clock::TimePoint longest = *repeatsAskedAt_ + kSilenceAfter;
    if (queries_.AnswersReports()) return longest;
    return std::min(longest, std::max(*repeatsAskedAt_, line_.lastInput()) + kRepeatPatience);
  };
  while (queries_.AwaitsRepeatPosition() && clock_.Now() < until() && !line_.HungUp() &&
         signals_.EndingSignal() == 0 && keys_.size() < kKeptKeyBytes) {
    pollfd ready[2] = {{signals_.fd(), POLLIN, 0}, {line_.inputFd(), POLLIN, 0}};
    clock_.Poll(ready, 2, until());
    if ((ready[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;
    if ((ready[1].revents & POLLIN) != 0) ReadInput();
    signals_.Drain();
  }
  const auto waited = clock_.Now() - *repeatsAskedAt_;
  trace_.Note("pace", [&] {
    return "the first screen waited " +
           std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
           " ms for the answer on REP" + (queries_.AwaitsRepeatPosition() ? ", which did not come" : "");
  });
  repeatsAskedAt_.reset();
}

void TerminalSession::SetNotice(std::string_view text, std::uint8_t attribute) {
  if (!screen_.SetNotice({std::string(text), attribute})) return;
  if (line_.outputFd() < 0 || !screen_.HasFrame() || screen_.TooSmall() || finished_) return;
  ShowFrame();
}

void TerminalSession::SetTimes(KeptTimes times) {
  lookAt_ = times.look;
  line_.DropFrom(times.end);
}

std::optional<Clock::TimePoint> TerminalSession::KeyWaitUntil(
    std::optional<Clock::TimePoint> deadline) const {
  if (!lookAt_) return deadline;
  if (!deadline) return lookAt_;
  return std::min(*deadline, *lookAt_);
}

void TerminalSession::Finish(const ScreenGrid& grid, const CursorState& cursor) {
  if (finished_) return;
  screen_.Take(grid, cursor);
  Service();
  End(true);
}

void TerminalSession::ArmCrashRestore() {
  if (line_.outputFd() < 0 || finished_) return;
  modes_.RestoreOnCrash(line_.outputFd(), line_.Wire(screen_.renderer().EmergencyReset()));
}

void TerminalSession::SleepUntil(Clock::TimePoint deadline, std::uint64_t report, int wakeFd) {
  bool woken = false;
  for (;;) {
    Service();
    if (signals_.EndingSignal() != 0 || line_.HungUp() || woken) return;
    if (report != 0 && HasShown(report)) return;
    if (deadline <= clock_.Now()) return;
    // Asking for no event still hears a hang-up, and leaves the keys unread,
    // unless an answer may come among them.
    const bool listen = queries_.IsWaitingForAnswers() && keys_.size() < kKeptKeyBytes;
    const short hangUp = line_.HangUpEvents();
    pollfd ready[3] = {{signals_.fd(), POLLIN, 0},
                       {line_.inputFd(), static_cast<short>((listen ? POLLIN : 0) | hangUp), 0},
                       {wakeFd, POLLIN, 0}};
    clock_.Poll(ready, 3, deadline);
    if ((ready[1].revents & (POLLHUP | hangUp)) != 0)
      line_.NoteHangUp();
    else if ((ready[1].revents & POLLIN) != 0)
      ReadInput();
    signals_.Drain();
    woken = ready[2].revents != 0;
  }
}

void TerminalSession::ReadInput() {
  if (keys_.size() >= kKeptKeyBytes) return;
  const std::optional<std::string> bytes = line_.Read();
  if (!bytes) return;
  keys_ += queries_.Filter(*bytes);
  if (trace_.IsOn())
    for (const Reply& reply : queries_.TakeReplies())
      trace_.Note("answered", [&] { return Described(reply); });
  UseAnswers();
}

std::string TerminalSession::ReadTyped() {
  ReadInput();
  return std::exchange(keys_, {});
}

std::optional<Clock::TimePoint> TerminalSession::HeldUntil() const {
  if (!queries_.IsHolding()) return std::nullopt;
  return line_.lastInput() + (queries_.HoldsAnswerStart() ? Clock::Duration(kAnswerTimeout) : kEscapeTimeout);
}

void TerminalSession::AwaitTyped(std::optional<Clock::TimePoint> deadline) {
  const std::optional<Clock::TimePoint> until = KeyWaitUntil(deadline);
  pollfd ready[2] = {{signals_.fd(), POLLIN, 0}, {line_.inputFd(), POLLIN, 0}};
  while (clock_.Poll(ready, 2, until) < 0 && errno == EINTR) {
  }
  signals_.Drain();
}
}  // namespace vexo
