// The lines of a drop file and the few shapes their fields take, read as the BBS
// packages write them: CR LF or LF, blanks around values, DOS's end-of-file mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Empty lines at the end are dropped, so a missing trailing line and an empty one
// count the same.
std::vector<std::string> DropFileLines(std::string_view contents);

// A whole decimal number, blanks around it allowed.
std::optional<long> WholeNumber(std::string_view field);

// The number a field starts with ("2400 BAUD,N,8,1"), or 0.
long LeadingNumber(std::string_view field);

// A name or other text: control bytes dropped, blanks at both ends trimmed.
std::string TextField(std::string_view field);

struct ComPort {
  int port = 0;
  // DOOR.SYS's "COM0:SOCKETn": a socket handle instead of a port.
  std::optional<long> socket;
};

// "COM1:", "COM0", "COM0:SOCKET5" or a bare port number.
std::optional<ComPort> ParseComPort(std::string_view field);

}  // namespace vexo
