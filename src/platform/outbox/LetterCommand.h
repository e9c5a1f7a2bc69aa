// The operator's command on a kept letter, run as
// `/bin/sh -c COMMAND vexonode LETTER [PACKET]`: the paths are the shell's $1
// and $2, never part of the command's text. It runs apart from the run and the
// caller: in a session of its own, its input /dev/null, its output and errors
// the log, no other descriptor of the program's (the caller's line least of
// all), and the signals as a new program has them. The run never waits for
// it: a watcher of its own, outside the run's process group, waits for it and
// logs a failure, and the run reaps the one process it started itself at once,
// so that no zombie remains.
#pragma once

#include <string>
#include <vector>

#include "platform/outbox/OutboxLog.h"

namespace vexo {

// The shell the command is given to.
inline constexpr const char* kCommandShell = "/bin/sh";

// The argument vector of the shell: kCommandShell, "-c", the command,
// "vexonode", then the paths.
std::vector<std::string> CommandArguments(const std::string& command, const std::vector<std::string>& paths);

// Empty once the command is on its way; otherwise why it is not, in a few words.
std::string StartLetterCommand(const std::string& command, const std::vector<std::string>& paths,
                               const OutboxLog& log);

}  // namespace vexo
