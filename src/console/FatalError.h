// The failures that end the program with the fatal error report, and the report's
// message line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexo {

enum class Failure {
  IllegalFunctionCall,
  FileNotFound,
  PathFileAccessError,
  PathNotFound,
  TooManyFiles,
  DiskFull,
  DiskNotReady,
  PermissionDenied,
  DeviceIoError,
  DiskMediaError,
  OutOfStringSpace,
  OutOfMemory,
  InputPastEndOfFile,
  UnprintableError,
};

std::string_view FailureMessage(Failure failure);

// The failure a file operation meets for an errno value of the OS.
Failure FileFailure(int error, bool deleting);

// The address of the report is "operation:detail". The operation half is a stable
// number of the console operation that failed, so a report read off a user's screen
// names it; the detail half is what was wrong with it: the errno of a file
// operation, the row and column (high and low byte) of a cursor placement, the
// foreground and background of a colour setting, the offset in a tune.
enum class Operation : std::uint16_t {
  PlaceCursor = 0x0001,
  SetColors = 0x0002,
  PlayTune = 0x0003,
  ReadLine = 0x0004,
  CreateTextFile = 0x0010,
  WriteFile = 0x0011,
  CloseTextFile = 0x0012,
  DeleteFile = 0x0013,
  Memory = 0x00FF,
};

struct FailurePlace {
  Operation operation;
  std::uint16_t detail = 0;
};

// "<message> in module <8 characters> at address XXXX:XXXX"
std::string FatalReportLine(Failure failure, std::string_view module, FailurePlace place);

// Thrown once the program has done everything of its end; caught once, in main.
struct ProgramEnd {
  int signal = 0;       // the signal that ended the run, 0 for the program's own ends
  bool failed = false;  // ended through the fatal error report
  // The report's message line, for a face or a run that shows no screen.
  std::string report{};
};

}  // namespace vexo
