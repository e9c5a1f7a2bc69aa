// What vexonode costs the machine beside dialog, each measured in turns with the
// other: the peak memory (RSS, the largest of the process and what it waited
// for) and the wall time of `--version`, and the peak memory of a session on a
// pseudo-terminal of 80x25 (vexonode: to the first menu, a wrong key, a move,
// SIGTERM; dialog: a menu, a move, Enter), with the bell and with the tune
// played through ALSA's file plugin.
//
//   bench_footprint [path to vexonode [path to dialog]]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Environment.h"
#include "support/PseudoTerminal.h"
#include "support/Reading.h"

namespace {

using Clock = std::chrono::steady_clock;
using Command = std::vector<std::string>;

constexpr int kVersionRuns = 300;
constexpr int kSessionRuns = 5;
constexpr auto kQuiet = std::chrono::milliseconds(250);

struct Figures {
  double seconds = 0;
  long peakKiB = 0;  // of the process and what it waited for
  bool started = false;
  long ownPeakKiB = 0;  // of the process alone, just before its end
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

[[noreturn]] void Exec(const Command& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  _exit(127);
}

Figures AwaitEnd(pid_t pid, Clock::time_point start) {
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss,
          !WIFEXITED(status) || WEXITSTATUS(status) != 127};
}

Figures RunToEnd(const Command& command) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    Exec(command);
  }
  return AwaitEnd(pid, start);
}

// Everything written until nothing has come for a while.
void ReadUntilQuiet(int fd) { vexo::testing::ReadUntilQuiet(fd, kQuiet, std::chrono::seconds(10)); }

// The command on a pseudo-terminal of its own, in directory, given the keys one
// by one as it falls quiet; then ended by SIGTERM unless the last key ends it.
Figures Session(const Command& command, const std::string& directory, const std::vector<std::string>& keys,
                bool terminate) {
  vexo::testing::PseudoTerminal pty = vexo::testing::OpenPseudoTerminal();
  if (pty.master < 0) return {};
  const int master = pty.master;
  const auto start = Clock::now();
  const pid_t pid = vexo::testing::StartOnPseudoTerminal(
      pty, command, directory,
      vexo::testing::EnvironmentWith({"HOME=" + directory, "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL",
                                      "LC_CTYPE", "SSH_CONNECTION", "SSH_TTY", "COLORTERM", "NO_COLOR"}));
  ReadUntilQuiet(master);
  for (const std::string& key : keys) {
    [[maybe_unused]] const ssize_t written = write(master, key.data(), key.size());
    ReadUntilQuiet(master);
  }
  long ownPeak = 0;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) ownPeak = std::stol(line.substr(6));
  if (terminate) kill(pid, SIGTERM);
  // Drained meanwhile, so that nothing waits on a full terminal.
  const pid_t drainer = fork();
  if (drainer == 0) {
    char buffer[4096];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    _exit(0);
  }
  Figures figures = AwaitEnd(pid, start);
  figures.ownPeakKiB = ownPeak;
  kill(drainer, SIGKILL);
  waitpid(drainer, nullptr, 0);
  close(master);
  return figures;
}

void Row(const char* what, double ours, double theirs, const char* format) {
  std::printf("%-36s", what);
  std::printf(format, ours);
  if (theirs <= 0) {
    std::printf("\n");
    return;
  }
  std::printf(format, theirs);
  std::printf("  %5.2fx\n", ours / theirs);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : VEXONODE_BINARY;
  const std::string dialog = argc > 2 ? argv[2] : "dialog";
  const bool haveDialog = RunToEnd({dialog, "--version"}).started;

  const char* temporary = std::getenv("TMPDIR");
  std::string directory =
      std::string(temporary != nullptr ? temporary : "/tmp") + "/vexonode-footprint-XXXXXX";
  if (mkdtemp(directory.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::ofstream(directory + "/.asoundrc") << "pcm.!default { type file; slave.pcm \"null\"; file \""
                                          << directory << "/tune.wav\"; format \"wav\" }\n";

  std::vector<double> ourSeconds, theirSeconds, ourPeak, theirPeak;
  for (int run = 0; run < kVersionRuns; ++run) {
    const Figures ours = RunToEnd({program, "--version"});
    ourSeconds.push_back(ours.seconds);
    ourPeak.push_back(static_cast<double>(ours.peakKiB));
    if (!haveDialog) continue;
    const Figures theirs = RunToEnd({dialog, "--version"});
    theirSeconds.push_back(theirs.seconds);
    theirPeak.push_back(static_cast<double>(theirs.peakKiB));
  }

  const std::string down = "\033[B";
  std::vector<double> bellPeak, tonesPeak, tonesOwnPeak, dialogPeak;
  for (int run = 0; run < kSessionRuns; ++run) {
    bellPeak.push_back(static_cast<double>(
        Session({program, "--sound=bell"}, directory, {" ", " ", "x", down}, true).peakKiB));
    const Figures tones = Session({program, "--sound=speaker"}, directory, {" ", " ", "x", down}, true);
    tonesPeak.push_back(static_cast<double>(tones.peakKiB));
    tonesOwnPeak.push_back(static_cast<double>(tones.ownPeakKiB));
    if (haveDialog)
      dialogPeak.push_back(
          static_cast<double>(Session({dialog, "--menu", "Policies and Procedures", "15", "60", "4", "1",
                                       "Agree", "2", "Disagree", "3", "Read them again"},
                                      directory, {down, "\r"}, false)
                                  .peakKiB));
  }
  std::ifstream tune(directory + "/tune.wav", std::ios::ate | std::ios::binary);
  const long long tuneBytes = tune ? static_cast<long long>(tune.tellg()) : 0;
  std::remove((directory + "/tune.wav").c_str());
  std::remove((directory + "/.asoundrc").c_str());
  std::remove((directory + "/VEXONODE.TXT").c_str());
  rmdir(directory.c_str());

  std::printf("medians of %d --version runs and %d sessions each, in turns%s\n", kVersionRuns, kSessionRuns,
              haveDialog ? "" : " (dialog is not installed)");
  std::printf("%-36s%10s%10s%8s\n", "", "vexonode", haveDialog ? "dialog" : "", haveDialog ? "ratio" : "");
  Row("--version peak RSS (KiB)", Median(ourPeak), Median(theirPeak), "%10.0f");
  Row("--version wall time (ms)", 1000 * Median(ourSeconds), 1000 * Median(theirSeconds), "%10.3f");
  Row("session peak RSS (KiB), bell", Median(bellPeak), Median(dialogPeak), "%10.0f");
  Row("session peak RSS (KiB), tones", Median(tonesPeak), Median(dialogPeak), "%10.0f");
  Row("  the program alone, before its end", Median(tonesOwnPeak), Median(dialogPeak), "%10.0f");
  std::printf(
      "tones: %lld bytes of WAV through ALSA's file plugin; with them the peak is the sound process's\n",
      tuneBytes);
  return 0;
}
