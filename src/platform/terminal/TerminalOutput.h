// What the terminal display needs of the session: each frame drawn, the bell,
// what the link shows of itself for the frames' pace, waits that a signal or a
// hang-up cuts short, and the end.
#pragma once

#include <cstdint>

#include "console/CursorState.h"
#include "console/ScreenGrid.h"
#include "platform/process/Clock.h"
#include "platform/terminal/FramePacer.h"

namespace vexo {

class TerminalOutput {
 public:
  virtual ~TerminalOutput() = default;
  virtual void Draw(const ScreenGrid& grid, const CursorState& cursor) = 0;
  virtual void Bell() = 0;
  // Draws the last frame and gives the terminal back; later calls do nothing. A
  // terminal that takes nothing for a while is given up.
  virtual void Finish(const ScreenGrid& grid, const CursorState& cursor) = 0;

  // What the link has shown of itself: whether the terminal answers the
  // reports on what it has shown, one still on its way, and what the line
  // still carries where it tells.
  virtual LinkFacts Link(Clock::TimePoint now) const = 0;
  // Asks the terminal to report once it has shown everything sent so far;
  // returns the report's number.
  virtual std::uint64_t AskShown() = 0;
  virtual bool HasShown(std::uint64_t report) const = 0;

  // Waits until then, less when a signal asks the program to end or the line
  // hangs up; once that report has come, when one is named (not 0); or once
  // wakeFd, when one is given (not -1), has something to read. Stops and
  // resizes are served meanwhile.
  virtual void SleepUntil(Clock::TimePoint deadline, std::uint64_t report, int wakeFd) = 0;
  virtual bool HungUp() const = 0;
};

}  // namespace vexo
