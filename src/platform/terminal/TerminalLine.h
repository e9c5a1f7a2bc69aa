// The line to the terminal: the descriptors the keys come from and the screen
// goes to, the line's protocol on them (a door caller's telnet), writes that
// never block the reaction to a signal, what the line still carries, the size
// it tells, and its hang-up.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/drawing/TerminalView.h"
#include "platform/process/Clock.h"
#include "platform/process/SignalSource.h"
#include "platform/process/Trace.h"
#include "platform/terminal/RemoteCaller.h"

namespace vexo {

// How long the end waits for a terminal that takes no output.
inline constexpr auto kEndPatience = std::chrono::seconds(2);

class TerminalLine {
 public:
  // inputFd: the terminal the keys come from, or -1. outputFd: the terminal drawn
  // on, or -1. Both stay the caller's. remote: a door's caller, whose line the
  // descriptors are (a terminal, a socket or pipes).
  TerminalLine(int inputFd, int outputFd, std::optional<RemoteCaller> remote, SignalSource& signals,
               Clock& clock, Trace& trace);
  ~TerminalLine() { Close(); }
  TerminalLine(const TerminalLine&) = delete;
  TerminalLine& operator=(const TerminalLine&) = delete;

  // The descriptors, what they are, the protocol and the speed, for the trace.
  std::string Described() const;
  int inputFd() const { return inputFd_; }
  // The terminal drawn on (our own open of it where we could), or -1.
  int outputFd() const { return outputFd_; }
  bool IsRemote() const { return remote_.has_value(); }
  // What a wait on the keys' descriptor asks for beside its own events so that
  // it hears a hang-up: a socket's caller who has gone shows only as the end
  // of what it sends.
  short HangUpEvents() const;

  // Reads what the terminal has sent, without waiting, into the terminal's own
  // bytes (the line's protocol taken off, its replies sent); nothing when there
  // was nothing to read. A terminal gone away hangs up. What came before a
  // hang-up is read all the same, once: the bytes the line still held then.
  std::optional<std::string> Read();
  Clock::TimePoint lastInput() const { return lastInput_; }

  // What the line's protocol sends before anything else.
  void Greet();
  // The screen's bytes, in the line's protocol.
  void Write(std::string_view bytes);
  // The bytes as they go on the line.
  std::string Wire(std::string_view bytes) const;
  // The bytes written that the terminal has not yet taken, as far as the tty
  // tells (a serial line's queue) or its speed lets one reckon; a size that
  // stands for "more than anything" when a write would block.
  std::size_t Backlog() const;
  // The line is slower than a local terminal, and says how fast it is.
  bool ReportsSpeed() const { return bytesPerSecond_ > 0; }

  // The terminal has hung up (seen in a read, a write or a wait; for a caller,
  // also the BBS's SIGHUP): the program ends as for SIGHUP once it has taken
  // the keys that came before.
  bool HungUp() const;
  // A wait saw the terminal hang up.
  void NoteHangUp();
  // What was written still goes out, so the settings may wait for it to drain:
  // none was given up unsent, and the terminal has not hung up.
  bool Drains() const { return !outputDropped_ && !HungUp(); }

  // The screen's size: at a terminal of this machine what it tells (0 by 0 when
  // it tells none); for a caller as CallerScreen.h chooses from the caller's own
  // report, the rows the BBS wrote and the pty's size.
  TerminalSize ToldSize() const;
  // The caller's terminal told its size in answer to a question.
  void Reported(std::pair<int, int> size);
  // True once for each new size the line's protocol has reported.
  bool TakeResize() { return std::exchange(resized_, false); }

  // From now on what the terminal does not take within kEndPatience is given up.
  void Ending() { ending_ = true; }
  // From this time on, what the line does not take at once is dropped; the run
  // ends then.
  void DropFrom(std::optional<Clock::TimePoint> end) { dropFrom_ = end; }
  // Gives up our own open of the terminal; nothing is written after.
  void Close();

 private:
  // Bytes already in the line's protocol.
  void WriteWire(std::string_view bytes);
  long WriteSome(std::string_view bytes);
  void HangUp(const char* how);
  // The bytes the line holds at the hang-up, kept for Read; no read after.
  void TakeRest();
  // The bytes of one read, the line's protocol taken off; nothing at the end of
  // the input, or when there was nothing to read.
  std::optional<std::string> ReadOnce();
  void Drop(std::size_t bytes, const char* why);

  SignalSource& signals_;
  Clock& clock_;
  Trace& trace_;
  int inputFd_;
  int outputFd_;
  // Our own open of the output terminal, non-blocking without touching the
  // shell's descriptor; false when the terminal could not be opened again.
  bool ownOutput_ = false;
  // The keys come from a socket, the screen goes to one.
  bool inputSocket_ = false;
  bool outputSocket_ = false;
  std::optional<RemoteCaller> remote_;
  // The size the line's protocol last reported.
  std::optional<std::pair<int, int>> lineSize_;
  // The size the caller's terminal told when asked.
  std::optional<std::pair<int, int>> reportedSize_;
  bool resized_ = false;
  bool outputBroken_ = false;
  bool outputDropped_ = false;
  bool hungUp_ = false;
  // Nothing more is read: the input has ended, or what it held at the hang-up
  // was taken.
  bool inputEnded_ = false;
  std::string rest_;
  bool ending_ = false;
  std::optional<Clock::TimePoint> dropFrom_;
  Clock::TimePoint lastInput_{};
  // Bytes a second of a line slower than a local terminal; 0 at a local one.
  double bytesPerSecond_ = 0;
  Clock::TimePoint freeAt_{};
};

}  // namespace vexo
