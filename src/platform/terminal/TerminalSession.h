// The terminal the program runs on, its rooms put together: the line
// (TerminalLine), the terminal's modes (TerminalModes), the questions asked of
// it (TerminalQueries) and the screen it shows (TerminalScreen). One owner holds
// it for the whole run; it serves the stop, continue and resize signals and
// gives the terminal back on every way out. The keyboards and the display see
// only the part each uses: TerminalInput, ServedTerminal, LimitedSession and
// TerminalOutput.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drawing/TerminalCapabilities.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/process/Trace.h"
#include "platform/terminal/LimitedSession.h"
#include "platform/terminal/RemoteCaller.h"
#include "platform/terminal/ServedTerminal.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalLine.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalOutput.h"
#include "platform/terminal/TerminalQueries.h"
#include "platform/terminal/TerminalScreen.h"

namespace vexo {

// How long the end waits for answers still on their way, from a terminal that
// has answered before; later ones would reach the shell as typed text.
inline constexpr auto kAnswerPatience = std::chrono::milliseconds(500);
// How long the first screen waits for a terminal that has answered nothing yet
// to say whether it repeats, after the question or what the line last carried;
// one that has answered is waited for up to kSilenceAfter. On a slow line REP
// takes a door's first screen from about 1200 bytes to 850; a silent terminal
// loses little more than this.
inline constexpr auto kRepeatPatience = std::chrono::milliseconds(200);
// Keys read while the program was not asking for them (during an animation) are
// kept up to this much; the rest waits in the terminal.
inline constexpr std::size_t kKeptKeyBytes = 4096;

class TerminalSession final : public TerminalInput,
                              public ServedTerminal,
                              public TerminalOutput,
                              public LimitedSession {
 public:
  // inputFd: the terminal the keys come from, put in raw mode, or -1.
  // outputFd: the terminal drawn on, or -1. Both stay the caller's.
  // remote: a door's caller, whose line the descriptors are (a terminal, a
  // socket or pipes); nothing for a user at a terminal of this machine.
  TerminalSession(int inputFd, int outputFd, TerminalCapabilities capabilities,
                  std::shared_ptr<const OutputCharset> charset, SignalSource& signals, Clock& clock,
                  Trace& trace, std::optional<RemoteCaller> remote = std::nullopt);
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const TerminalCapabilities& capabilities() const { return screen_.renderer().capabilities(); }
  // Takes what the terminal has sent, without waiting; its answers go to the
  // questions, the typed keys wait for ReadTyped. A terminal gone away hangs up.
  void ReadInput();

  // What the display uses.
  void Draw(const ScreenGrid& grid, const CursorState& cursor) override;
  void Bell() override { Write("\a"); }
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override;
  LinkFacts Link(Clock::TimePoint now) const override;
  std::uint64_t AskShown() override;
  bool HasShown(std::uint64_t report) const override { return queries_.shownAnswered() >= report; }
  void SleepUntil(Clock::TimePoint deadline, std::uint64_t report, int wakeFd) override;
  bool HungUp() const override { return line_.HungUp(); }

  // What every keyboard uses.
  void Service() override;
  bool TooSmall() const override { return screen_.TooSmall(); }
  std::optional<Clock::TimePoint> KeyWaitUntil(std::optional<Clock::TimePoint> deadline) const override;

  // What a door's limits use.
  void SetNotice(std::string_view text, std::uint8_t attribute) override;
  void SetTimes(KeptTimes times) override;

  // What the terminal's keyboard uses.
  std::string ReadTyped() override;
  bool HasTyped() const override { return !keys_.empty(); }
  std::optional<Clock::TimePoint> HeldUntil() const override;
  std::string ReleaseHeld() override { return queries_.Release(); }
  Clock::TimePoint lastInput() const override { return line_.lastInput(); }
  const SignalCharacters& signalCharacters() const override { return modes_.signalCharacters(); }
  void SuspendJob() override;
  void AwaitTyped(std::optional<Clock::TimePoint> deadline) override;

 private:
  void Suspend();
  // The size the line and the terminal tell now, fitted to; what it changes in
  // what the terminal shows.
  SizeChange CheckSize(SizeNews news);
  void Resize(SizeNews news);
  void Redraw();
  // The frame as the terminal shows it now, with the crash restore to match.
  void ShowFrame();
  // Until the terminal has said whether it repeats, or will not in time.
  void AwaitRepeatAnswer();
  std::string LeaveKeyName() const;
  void Write(std::string_view bytes) { line_.Write(bytes); }
  // Gives the terminal back, showing the last frame first where lastFrame.
  void End(bool lastFrame);
  bool AnswersReachUs() const;
  void AskTerminal();
  void UseAnswers();
  // Lets the renderer set cursor shapes once the style to give back is settled.
  bool ReleaseCursorStyle();
  void SettleAnswers(bool keepKeys);
  void ArmCrashRestore();

  SignalSource& signals_;
  Clock& clock_;
  Trace& trace_;
  TerminalLine line_;
  TerminalModes modes_;
  TerminalScreen screen_;
  TerminalQueries queries_;
  // Typed bytes read, for the keyboard to take.
  std::string keys_;
  bool finished_ = false;
  bool cursorStyleHeld_ = false;
  bool repeatsAsked_ = false;
  // When the terminal was asked whether it repeats, while it has not said.
  std::optional<Clock::TimePoint> repeatsAskedAt_;
  std::optional<Clock::TimePoint> lookAt_;
  // What the terminal was drawn for since the screen was last cleared.
  Drawing drawn_;
  // The line has reported a size before.
  bool sizeReported_ = false;
  // What the trace said last, so that it says each once.
  std::optional<int> tracedStyle_;
  TerminalSize tracedSize_{-1, -1};
};

}  // namespace vexo
