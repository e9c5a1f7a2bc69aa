// The packet password kept in a file of its own (--packet-password-file), so
// that it never shows in the process list as a command line does. The file
// must be the operator's secret: a regular file that users other than its
// owner and group may neither read nor change.
#pragma once

#include <string>

namespace vexo {

struct PasswordReading {
  // The file's first line, without its line end.
  std::string password;
  // Why the file does not serve, in a few words; empty when it does.
  std::string problem;
};

PasswordReading ReadPasswordFile(const std::string& path);

}  // namespace vexo
