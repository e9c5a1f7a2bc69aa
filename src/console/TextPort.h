// The plain face's port, where the full screen has the display and the
// keyboard: text appended line after line, and answers read a line at a time.
// Texts are code page 437 here as everywhere above the platform; the port
// writes them in the charset the other end reads, and reads the lines typed
// there with the terminal's own line editing, or its own where the line has none.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

class TextPort {
 public:
  virtual ~TextPort() = default;
  // Appends the text, then a line end.
  virtual void WriteLine(std::string_view text) = 0;
  // Appends the text without a line end: a prompt the answer is typed after.
  virtual void Write(std::string_view text) = 0;
  virtual void Bell() = 0;

  struct Read {
    // As a key poll's (Ports.h): one meaning each.
    enum class Status {
      Line,        // a line was typed: `line`, without its end
      EndOfInput,  // the redirected lines are used up
      HangUp,      // the caller's line has gone: the run ends as for SIGHUP
      TimeOver,    // a door's call has used up its time or its idle limit: the run ends, by no signal
      Signal,      // a signal asks the program to end: `signal`
    };
    Status status = Status::EndOfInput;
    std::string line{};
    int signal = 0;
  };
  // Blocks until a whole line has come, the input has ended or the run must end.
  virtual Read ReadLine() = 0;
};

}  // namespace vexo
