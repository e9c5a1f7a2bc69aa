#include "support/PseudoTerminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace vexo::testing {

PseudoTerminal OpenPseudoTerminal(int rows, int columns) {
  PseudoTerminal pty;
  pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty.master < 0) return pty;
  const char* name = grantpt(pty.master) == 0 && unlockpt(pty.master) == 0 ? ptsname(pty.master) : nullptr;
  if (name != nullptr) pty.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty.slave < 0) {
    const int error = errno;
    close(pty.master);
    pty.master = -1;
    errno = error;
    return pty;
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(pty.master, TIOCSWINSZ, &size);
  return pty;
}

void ClosePseudoTerminal(PseudoTerminal& pty) {
  if (pty.slave >= 0) close(pty.slave);
  if (pty.master >= 0) close(pty.master);
  pty = {};
}

void TakeAsControllingTerminal(int slave) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
}

std::string FoundOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (name.find('/') != std::string::npos || path == nullptr) return name;
  for (std::string_view rest = path; !rest.empty();) {
    const std::size_t colon = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, colon)) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return name;
}

int StartOnPseudoTerminal(PseudoTerminal& pty, const std::vector<std::string>& command,
                          const std::string& directory, const std::vector<std::string>& environment) {
  // Made before the fork: the child only calls what is safe there.
  const std::string program = FoundOnPath(command.front());
  std::vector<char*> arguments, variables;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  for (const std::string& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
  variables.push_back(nullptr);
  const int pid = fork();
  if (pid != 0) {
    close(pty.slave);
    pty.slave = -1;
    return pid;
  }
  TakeAsControllingTerminal(pty.slave);
  if (chdir(directory.c_str()) != 0) _exit(126);
  execve(program.c_str(), arguments.data(), variables.data());
  _exit(127);
}

}  // namespace vexo::testing
