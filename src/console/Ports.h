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

// What a keyboard's poll found: one meaning for each status.
struct KeyPoll {
  enum class Status {
    Key,         // a key, in code (and mark)
    None,        // no key yet
    EndOfInput,  // the redirected keys are used up
    HangUp,      // the terminal or the caller's line has gone: the run ends as for SIGHUP
    TimeOver,    // a door's call has used up its time or its idle limit: the run ends, by no signal
    Signal,      // a signal asks the program to end: the run ends as that signal would end it
  };
  // What a key is besides its code. Break: the terminal's interrupt character,
  // the PC's break key in an answer line; at any other wait it ends the run as
  // SIGINT. Quit: its quit character, in an answer line the editing key of its
  // byte; at any other wait it ends the run as SIGQUIT.
  enum class Mark { Plain, Break, Quit };

  Status status = Status::None;
  KeyCode code;
  Mark mark = Mark::Plain;
  // With Status::Signal: the signal.
  int signal = 0;

  static KeyPoll Of(KeyCode code, Mark mark = Mark::Plain) { return {Status::Key, code, mark, 0}; }
  static KeyPoll Ending(Status status) { return {status, {}, Mark::Plain, 0}; }
  static KeyPoll EndingSignal(int signal) { return {Status::Signal, {}, Mark::Plain, signal}; }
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
