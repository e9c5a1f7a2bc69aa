#include "platform/outbox/LetterCommand.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/process/ChildStart.h"

namespace vexo {
namespace {

// What the process that detaches tells the run by its exit status.
enum DetachStatus { kDetached = 0, kNoSession = 1, kNoWatcher = 2 };

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

std::string Ending(int status) {
  if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
           ")";
  return "ended";
}

// The watcher: the command's parent for as long as it runs, in the session the
// process before it made, with nothing of the run's but the log.
[[noreturn]] void Watch(const std::vector<std::string>& arguments, const std::string& letter, int log,
                        long runPid) {
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  const int output = log >= 0 ? log : null;
  if (null >= 0) dup2(null, STDIN_FILENO);
  if (output >= 0) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
  }
  CloseDescriptorsFrom(STDERR_FILENO + 1);
  const bool logged = log >= 0;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string what = "--on-letter for " + letter + " ";
  DefaultAllSignals();
  const pid_t child = fork();
  if (child == 0) {
    execv(kCommandShell, argv.data());
    if (logged)
      WriteLogLine(STDERR_FILENO, runPid,
                   what + "could not run " + kCommandShell + ": " + std::strerror(errno));
    _exit(127);
  }
  if (child < 0) {
    if (logged) WriteLogLine(STDERR_FILENO, runPid, what + "could not be started: " + std::strerror(errno));
    _exit(1);
  }
  const int status = WaitFor(child);
  // 127 from the shell itself has been said above when it could not run.
  if (status != 0 && logged) WriteLogLine(STDERR_FILENO, runPid, what + Ending(status));
  _exit(0);
}

// The run's child: leaves the run's session and process group, so that the
// caller's hang-up and the BBS's signals to the door never reach the command,
// then leaves the watcher to init, who reaps it.
[[noreturn]] void Detach(const std::vector<std::string>& arguments, const std::string& letter, int log,
                         long runPid) {
  if (setsid() < 0) _exit(kNoSession);
  const pid_t watcher = fork();
  if (watcher < 0) _exit(kNoWatcher);
  if (watcher > 0) _exit(kDetached);
  Watch(arguments, letter, log, runPid);
}

}  // namespace

std::vector<std::string> CommandArguments(const std::string& command, const std::vector<std::string>& paths) {
  std::vector<std::string> arguments = {kCommandShell, "-c", command, "vexonode"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  return arguments;
}

std::string StartLetterCommand(const std::string& command, const std::vector<std::string>& paths,
                               const OutboxLog& log) {
  const std::vector<std::string> arguments = CommandArguments(command, paths);
  const std::string letter = paths.empty() ? std::string() : paths.front();
  const int logFd = log.Open();
  const long runPid = getpid();
  // No handler of the run's may run in a child, nor the hang-up's default end
  // before it has left the run's process group: the children start with every
  // signal blocked and unblock them once they are the command's.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, &previous);
  const pid_t detacher = fork();
  if (detacher == 0) Detach(arguments, letter, logFd, runPid);
  const int forkError = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (logFd >= 0) close(logFd);
  if (detacher < 0) return std::strerror(forkError);
  const int status = WaitFor(detacher);
  // A run whose children are reaped for it (SIGCHLD ignored) cannot tell.
  if (status < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == kDetached)) return {};
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSession)
    return "it could not be given a session of its own";
  return "no process could be started for it";
}

}  // namespace vexo
