// The two narrow interfaces through which the console reaches the machine:
// a display that shows the screen model and sounds the speaker, and a keyboard.
#pragma once

#include <cstdint>

#include "console/CursorState.h"
#include "console/KeyCode.h"
#include "console/ScreenGrid.h"
#include "console/Tune.h"

namespace vexo {

class Display {
 public:
  virtual ~Display() = default;
  // Shows the grid and the cursor now.
  virtual void Present(const ScreenGrid& grid, const CursorState& cursor) = 0;
  // Shows one frame of an animation, paced so that the frames can be seen.
  virtual void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) = 0;
  virtual void Bell() = 0;
  // Sounds the tones and silences and returns when they are over.
  virtual void Sound(const TuneSchedule& schedule) = 0;
  // The byte at 0000:position of the BIOS data area, as far as the display knows it.
  virtual std::uint8_t ReadBiosByte(std::uint16_t position) = 0;
  // True when the screen output is not a terminal.
  virtual bool IsRedirected() const = 0;
  // Leaves the last screen in place and gives the terminal back.
  virtual void Finish(const ScreenGrid& grid, const CursorState& cursor) = 0;
  // False when Finish could not show the last screen; the run then ends as a failure.
  virtual bool ShowedLastScreen() const { return true; }
};

struct KeyPoll {
  enum class Status { Key, None, EndOfInput, Signal };
  Status status = Status::None;
  KeyCode code;
  // With Status::Signal: the signal that asks the program to end. With
  // Status::Key: the signal the key stands for wherever it is not typed into an
  // answer line (the terminal's interrupt character, there the break key: SIGINT;
  // its quit character, there an editing key: SIGQUIT), or 0.
  int signal = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Returns at once.
  virtual KeyPoll Poll() = 0;
  // Blocks until Poll may have something new to say; never spins.
  virtual void AwaitInput() = 0;
  // True when the keys come from a file or a pipe rather than a terminal.
  virtual bool IsRedirected() const = 0;
};

}  // namespace vexo
