// A pseudo-terminal for the tests and the benchmarks, and a program started on
// it as a user's shell starts one: a session of its own whose controlling
// terminal the pty is.
#pragma once

#include <string>
#include <vector>

namespace vexo::testing {

struct PseudoTerminal {
  int master = -1;  // -1 with errno when none could be had
  int slave = -1;
};

// Of that size, in the system's cooked mode; both ends close when a program is
// started, so that only the descriptors it is given are its own.
PseudoTerminal OpenPseudoTerminal(int rows = 25, int columns = 80);
void ClosePseudoTerminal(PseudoTerminal& pty);

// In a child of fork: a session of its own, the slave its controlling terminal
// and descriptors 0 to 2. Only async-signal-safe calls.
void TakeAsControllingTerminal(int slave);

// The program of that name on PATH, or the name as it is (one with a '/' in
// it, or one found nowhere): looked up before a fork, for the child's execve.
std::string FoundOnPath(const std::string& name);

// Starts `command` (found on PATH) on the slave in `directory`, with
// `environment` (NAME=value each, EnvironmentWith); the pid, or -1. The slave
// is the program's from then on: it is closed here, so that the master reads
// the end of the terminal once the program is gone.
int StartOnPseudoTerminal(PseudoTerminal& pty, const std::vector<std::string>& command,
                          const std::string& directory, const std::vector<std::string>& environment);

}  // namespace vexo::testing
