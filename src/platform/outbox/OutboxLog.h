// VEXONODE.LOG in the directory the operator finds the letters in: a line for
// each letter the operator's command is run on, for each netmail packet that
// could not be written and for each command that failed, and what the
// commands themselves print. Appended to by every run (a door's callers share
// it), one whole line at a time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr const char* kLogFileName = "VEXONODE.LOG";

// "2026-01-31 23:59:58 vexonode[4242]: MESSAGE\n"; a control byte of the
// message (a path's) is shown as "?", so that the log prints as it is.
std::string LogLine(const std::tm& local, long pid, std::string_view message);

class OutboxLog {
 public:
  explicit OutboxLog(std::string directory) : path_(std::move(directory) + "/" + kLogFileName) {}

  // Opened for appending, close-on-exec; -1 with errno when it cannot be.
  int Open() const;
  // Appends one line now; false when the log cannot take it.
  bool Write(std::string_view message) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Appends one line of this moment, for the process `pid`, to the descriptor;
// false when it cannot take it.
bool WriteLogLine(int fd, long pid, std::string_view message);

}  // namespace vexo
