// The session's part in the questions to the terminal: asking them where the
// answers can come back, using each answer as it comes, and a moment at a stop
// or the end for answers still on their way.
#include <poll.h>
#include <sys/stat.h>

#include "platform/terminal/TerminalSession.h"

namespace vexo {
namespace {

bool SameDevice(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

// The answers come on the keyboard's terminal; asked on another, they would be
// left there for the next program to read.
bool TerminalSession::AnswersReachUs() const {
  const int input = line_.inputFd();
  const int output = line_.outputFd();
  // A caller's line carries them back whatever it is.
  if (line_.IsRemote()) return input >= 0 && output >= 0;
  return input >= 0 && output >= 0 && modes_.HasSettings() && SameDevice(input, output);
}

void TerminalSession::AskTerminal() {
  if (!AnswersReachUs()) return;
  const TerminalCapabilities& shown = capabilities();
  const auto now = clock_.Now();
  const std::string questions =
      queries_.Start({.size = line_.IsRemote(),
                      .cursorStyle = shown.cursor == CursorStyle::ShapeSequence,
                      // --monochrome has no use for more colours.
                      .palette = shown.asksPalette && shown.colors == ColorMode::Sixteen},
                     now);
  trace_.Note("asked", [&] { return "at the start: " + Printable(questions); });
  Write(questions);
  cursorStyleHeld_ = !queries_.CursorStyleSettled(now);
  screen_.renderer().HoldCursorStyle(cursorStyleHeld_);
}

bool TerminalSession::ReleaseCursorStyle() {
  if (!cursorStyleHeld_ || !queries_.CursorStyleSettled(clock_.Now())) return false;
  cursorStyleHeld_ = false;
  screen_.renderer().HoldCursorStyle(false);
  trace_.Note("chosen", [&] {
    return std::string("cursor shapes from now on: ") + (queries_.IsSilent(clock_.Now())
                                                             ? "the terminal has answered nothing"
                                                             : "the style to give back is settled");
  });
  return true;
}

void TerminalSession::UseAnswers() {
  Renderer& renderer = screen_.renderer();
  const std::string followUp = queries_.FollowUp();
  if (!followUp.empty()) {
    trace_.Note("asked", [&] { return "as the attributes allow: " + Printable(followUp); });
    Write(followUp);
  }
  if (const auto style = queries_.cursorStyle()) {
    if (trace_.IsOn() && style != tracedStyle_)
      trace_.Note("chosen",
                  [&] { return "the cursor style given back at the end: " + std::to_string(*style); });
    tracedStyle_ = style;
    renderer.GiveBackCursorStyle(*style);
  }
  if (const auto size = queries_.TakeSize()) {
    trace_.Note("size", [&] {
      return "the caller's terminal told " + std::to_string(size->first) + "x" + std::to_string(size->second);
    });
    line_.Reported(*size);
  }
  if (const auto position = queries_.TakePosition()) {
    renderer.CursorReported(position->first, position->second);
    trace_.Note("chosen", [&] {
      return std::string(renderer.Repeats() ? "REP: the terminal repeats"
                                            : "no REP: the terminal does not repeat");
    });
  }
  bool redraw = ReleaseCursorStyle();
  if (queries_.HasCubePalette() && renderer.capabilities().colors == ColorMode::Sixteen) {
    renderer.UseColors(ColorMode::Palette256);
    trace_.Note("chosen",
                [] { return std::string("the 256-colour palette: the cube's entry came back as it is"); });
    redraw = true;
  }
  // Not while the first screen waits to be drawn with what the answers tell.
  if (redraw && screen_.HasFrame() && !screen_.TooSmall() && !finished_ && line_.outputFd() >= 0 &&
      !repeatsAskedAt_)
    ShowFrame();
  ArmCrashRestore();
}

// Answers still on their way at a stop or the end would reach the shell as typed
// text; a terminal that has answered before gets a moment to send them.
void TerminalSession::SettleAnswers(bool keepKeys) {
  const auto deadline = clock_.Now() + kAnswerPatience;
  while (queries_.AnswersReports() && queries_.IsWaitingForAnswers() && !line_.HungUp() &&
         signals_.EndingSignal() == 0) {
    if (!keepKeys) keys_.clear();
    if (deadline <= clock_.Now() || keys_.size() >= kKeptKeyBytes) break;
    pollfd ready[2] = {{signals_.fd(), POLLIN, 0}, {line_.inputFd(), POLLIN, 0}};
    clock_.Poll(ready, 2, deadline);
    if ((ready[1].revents & POLLIN) != 0)
      ReadInput();
    else if ((ready[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      break;
    signals_.Drain();
  }
  if (!keepKeys) keys_.clear();
}

LinkFacts TerminalSession::Link(Clock::TimePoint now) const {
  LinkFacts link;
  link.answers = queries_.AnswersReports();
  // A terminal silent from the start will answer nothing.
  if (queries_.lastShownAsked() > queries_.shownAnswered() && !queries_.IsSilent(now))
    link.awaited = queries_.lastShownAsked();
  link.carrying = line_.Backlog();
  return link;
}

std::uint64_t TerminalSession::AskShown() {
  const std::string question = queries_.AskShown();
  trace_.Note("asked", [&] {
    return "report " + std::to_string(queries_.lastShownAsked()) + ": " + Printable(question);
  });
  Write(question);
  return queries_.lastShownAsked();
}

}  // namespace vexo
