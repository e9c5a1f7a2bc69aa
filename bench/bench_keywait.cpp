// Runs vexonode on a pseudo-terminal of 80x25 and prints what it costs: the bytes
// of its first screen, the CPU time it uses while it waits 5 s at a key wait, and
// the bytes it writes for one key press.
//
//   bench_keywait [path to vexonode]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Environment.h"
#include "support/PseudoTerminal.h"
#include "support/Reading.h"

namespace {

using Clock = std::chrono::steady_clock;
using vexo::testing::ReadUntilQuiet;

// CPU time of a process in nanoseconds: schedstat where the kernel keeps it,
// else the clock ticks of stat.
long long CpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long running = 0;
  if (schedstat >> running) return running;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stoll(field);
    if (index == 15) {
      system = std::stoll(field);
      break;
    }
  }
  return (user + system) * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : VEXONODE_BINARY;
  vexo::testing::PseudoTerminal pty = vexo::testing::OpenPseudoTerminal();
  if (pty.master < 0) {
    std::perror("pseudo-terminal");
    return 1;
  }
  const int master = pty.master;
  const char* temporary = std::getenv("TMPDIR");
  std::string directoryName =
      std::string(temporary != nullptr ? temporary : "/tmp") + "/vexonode-bench-XXXXXX";
  char* directory = directoryName.data();
  if (mkdtemp(directory) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }

  const pid_t child = vexo::testing::StartOnPseudoTerminal(
      pty, {program}, directory,
      vexo::testing::EnvironmentWith({"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR"}));

  const std::string first = ReadUntilQuiet(master, std::chrono::milliseconds(300), std::chrono::seconds(10));
  if (first.find("VEXO-NODE") == std::string::npos) {
    std::fprintf(stderr, "%s drew no first screen\n", program);
    kill(child, SIGTERM);
    return 1;
  }
  std::printf("terminal: 80x25, TERM=xterm-256color, COLORTERM=truecolor\n");
  std::printf("first screen:            %zu bytes\n", first.size());

  const long long cpuBefore = CpuNanoseconds(child);
  std::printf("start and first screen:  %.3f ms CPU\n", static_cast<double>(cpuBefore) / 1e6);
  const auto wallBefore = Clock::now();
  const std::string idle = ReadUntilQuiet(master, std::chrono::milliseconds(5000), std::chrono::seconds(5));
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  const long long cpu = CpuNanoseconds(child) - cpuBefore;
  std::printf("waiting at a key wait:   %.3f ms CPU in %.2f s (%zu bytes written meanwhile)\n",
              static_cast<double>(cpu) / 1e6, wall, idle.size());

  [[maybe_unused]] const ssize_t written = write(master, "1", 1);
  const std::string answer = ReadUntilQuiet(master, std::chrono::milliseconds(300), std::chrono::seconds(10));
  std::printf("one key press ('1'):     %zu bytes\n", answer.size());

  kill(child, SIGTERM);
  ReadUntilQuiet(master, std::chrono::milliseconds(300), std::chrono::seconds(5));
  int status = 0;
  waitpid(child, &status, 0);
  std::printf("ended by SIGTERM:        %s\n",
              WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? "yes, of the signal" : "no");
  std::remove((std::string(directory) + "/VEXONODE.TXT").c_str());
  rmdir(directory);
  return 0;
}
