// A record of what the program asked the terminal, what it answered and what
// was chosen from that; of the line's pacing and back-pressure, the sound's news
// and a door's limits: one line each, in a file the user names, so that a report
// from a terminal nobody here has can be answered. Off unless asked for, and
// then nothing is formatted.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/process/Clock.h"

namespace vexo {

class Trace {
 public:
  Trace() = default;  // off
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens the file the trace goes to: a plain file, created with mode 0600,
  // never through a symbolic link, never a terminal; the times are the clock's
  // from now on. Empty when it is open, else why not.
  std::string Open(const std::string& path, Clock& clock);
  bool IsOn() const { return fd_ >= 0; }

  // One line, "SECONDS ROOM: TEXT"; say() makes the text, and is called only
  // while the trace is on.
  template <typename Say>
  void Note(std::string_view room, Say&& say) {
    if (fd_ >= 0) Write(room, std::forward<Say>(say)());
  }

 private:
  void Write(std::string_view room, std::string_view text);

  int fd_ = -1;
  Clock* clock_ = nullptr;
  Clock::TimePoint start_{};
};

// Bytes as the trace shows them: printable ASCII as it is, ESC as \e, a
// backslash doubled, any other byte as \xNN.
std::string Printable(std::string_view bytes);

}  // namespace vexo
