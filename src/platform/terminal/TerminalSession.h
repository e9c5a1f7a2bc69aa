// The terminal the program runs on: the settings it had, which it gets back on
// every way out; raw mode for the keys; the screen drawn on it; and what the stop,
// continue and resize signals ask for. One owner holds it for the whole run, the
// terminal display and keyboard use it; they wait by its clock and signals.
#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "console/Ports.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/drawing/TerminalRows.h"
#include "platform/keys/SignalCharacters.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/terminal/RemoteCaller.h"
#include "platform/terminal/TerminalQueries.h"

namespace vexo {

// How long the end waits for a terminal that takes no output.
inline constexpr auto kEndPatience = std::chrono::seconds(2);
// How long the end waits for answers still on their way, from a terminal that
// has answered before; later ones would reach the shell as typed text.
inline constexpr auto kAnswerPatience = std::chrono::milliseconds(500);

class TerminalSession {
 public:
  // inputFd: the terminal the keys come from, put in raw mode, or -1.
  // outputFd: the terminal drawn on, or -1. Both stay the caller's.
  // remote: a door's caller, whose line the descriptors are (a terminal, a
  // socket or pipes); nothing for a user at a terminal of this machine.
  TerminalSession(int inputFd, int outputFd, TerminalCapabilities capabilities,
                  std::shared_ptr<const OutputCharset> charset, SignalSource& signals, Clock& clock,
                  std::optional<RemoteCaller> remote = std::nullopt);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  void Draw(const ScreenGrid& grid, const CursorState& cursor);
  void Bell();
  // The bytes written that the terminal has not yet taken, as far as the tty
  // tells (a serial line's queue) or its speed lets one reckon; a size that
  // stands for "more than anything" when a write would block.
  std::size_t OutputBacklog() const;
  // Waits that long, less when a signal asks the program to end or wakeFd has
  // something to read; stops and resizes are served meanwhile.
  void Sleep(Clock::Duration duration, int wakeFd = -1);
  // Draws the last frame and gives the terminal back; later calls do nothing. A
  // terminal that takes nothing for kEndPatience is given up.
  void Finish(const ScreenGrid& grid, const CursorState& cursor);
  // Serves the stop, continue and resize signals that have come, and a new
  // size the line has reported.
  void Service();
  // A line of text laid over the last row shown, where that row holds no text, in
  // that attribute; the screen model is left as it is. Empty takes it away.
  void SetNotice(std::string_view text, std::uint8_t attribute);
  // Times the program keeps (a door's limits): no wait for a key lasts past
  // `look`, when they are looked at again; from `end` on, what the line does not
  // take at once is dropped, for the run ends then.
  void SetTimes(std::optional<Clock::TimePoint> look, std::optional<Clock::TimePoint> end);
  // The earlier of the deadline and the time to look, for a wait for a key.
  std::optional<Clock::TimePoint> KeyWaitUntil(std::optional<Clock::TimePoint> deadline) const;

  // While the terminal is smaller than 80x24, a notice stands in for the screen
  // and no key is taken.
  bool TooSmall() const { return tooSmall_; }
  // The keys the user's settings make signals, which raw mode leaves to the program.
  const SignalCharacters& signalCharacters() const { return signalCharacters_; }
  // The terminal has hung up (seen by the keyboard or in a write): the program
  // ends at once, as for SIGHUP.
  bool HungUp() const { return hungUp_; }
  void NoteHangUp() { hungUp_ = true; }
  int inputFd() const { return inputFd_; }
  const TerminalCapabilities& capabilities() const { return renderer_.capabilities(); }

  // Takes what the terminal has sent, without waiting; its answers go to the
  // questions, the typed keys wait for TakeKeys. A terminal gone away hangs up.
  void ReadInput();
  std::string TakeKeys();
  bool HasKeys() const { return !keys_.empty(); }
  // Bytes held back as the start of an answer; once nothing has come for a
  // while, ReleaseInput gives them up as typed keys.
  bool HoldsInput() const { return queries_.IsHolding(); }
  bool HoldsAnswerStart() const { return queries_.HoldsAnswerStart(); }
  std::string ReleaseInput() { return queries_.Release(); }
  Clock::TimePoint lastInput() const { return lastInput_; }
  SignalSource& signals() const { return signals_; }
  Clock& clock() const { return clock_; }

  // The terminal itself tells when it has shown a frame: it has been asked and
  // has not kept silent, and the line does not report a speed of its own.
  bool PacesByReports(Clock::TimePoint now) const;
  // Asks the terminal to report once it has shown everything sent so far;
  // returns the report's number.
  std::uint64_t AskShown();
  bool HasShown(std::uint64_t report) const { return queries_.shownAnswered() >= report; }
  // As Sleep, until then; and sooner once that report has come, when one is named.
  void SleepUntil(Clock::TimePoint deadline, std::uint64_t report = 0, int wakeFd = -1);

 private:
  void EnterRawMode();
  void RestoreSettings();
  void Suspend();
  void CheckSize();
  void Redraw();
  // What the terminal shows of the screen: all of it, or 24 of its rows, with
  // the notice.
  ShownScreen Shown() const;
  // The renderer's bytes for what the terminal shows now.
  std::string ShownFrame();
  std::string LeaveKeyName() const;
  // The screen's bytes, in the line's protocol.
  void Write(std::string_view bytes);
  // Bytes already in the line's protocol.
  void WriteWire(std::string_view bytes);
  long WriteSome(std::string_view bytes);
  std::string Wire(std::string_view bytes) const;
  // The size the terminal, the line or the BBS tells; 0 by 0 when none does.
  std::pair<int, int> ToldSize() const;
  void GiveBack();
  bool AnswersReachUs() const;
  void AskTerminal();
  void UseAnswers();
  // Lets the renderer set cursor shapes once the style to give back is settled.
  bool ReleaseCursorStyle();
  void SettleAnswers(bool keepKeys);
  void ArmCrashRestore();

  SignalSource& signals_;
  Clock& clock_;
  int inputFd_;
  int outputFd_;
  // Our own open of the output terminal, non-blocking without touching the
  // shell's descriptor; false when the terminal could not be opened again.
  bool ownOutput_ = false;
  Renderer renderer_;
  termios saved_{};
  bool haveSaved_ = false;
  ScreenGrid grid_{};
  CursorState cursor_;
  bool haveFrame_ = false;
  bool tooSmall_ = false;
  // The terminal's size, 0 while it has not told it.
  int columns_ = 0;
  int rows_ = 0;
  int shownRows_ = kScreenRows;
  SignalCharacters signalCharacters_;
  bool finished_ = false;
  bool outputBroken_ = false;
  bool outputDropped_ = false;
  bool hungUp_ = false;
  // Bytes a second of a line slower than a local terminal; 0 at a local one.
  double lineBytesPerSecond_ = 0;
  Clock::TimePoint lineFreeAt_{};
  TerminalQueries queries_;
  std::string keys_;
  Clock::TimePoint lastInput_{};
  // What the crash handler writes now.
  std::string armedReset_;
  bool cursorStyleHeld_ = false;
  bool repeatsAsked_ = false;
  // A door's caller: its line's protocol and what the BBS said of its rows.
  bool remote_ = false;
  std::unique_ptr<LineCodec> codec_;
  int remoteRows_ = 0;
  // The keys come from a socket, the screen goes to one.
  bool isSocket_ = false;
  bool outputSocket_ = false;
  std::optional<std::pair<int, int>> lineSize_;
  // The line has reported a new size, for Service to take.
  bool lineResized_ = false;
  std::string notice_;
  std::uint8_t noticeAttribute_ = 0;
  std::optional<Clock::TimePoint> lookAt_;
  std::optional<Clock::TimePoint> endAt_;
};

}  // namespace vexo
