// Runs vexonode on a pseudo-terminal of 80x25 and prints what it costs: the bytes
// of its first screen, the CPU time it uses while it waits 5 s at a key wait, and
// the bytes it writes for one key press.
//
//   bench_keywait [path to vexonode]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Everything the program writes until it has been quiet for a while.
std::string ReadUntilQuiet(int fd, std::chrono::milliseconds quiet, std::chrono::seconds limit) {
  std::string output;
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(quiet.count())) <= 0) break;
    char buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    output.append(buffer, static_cast<std::size_t>(count));
  }
  return output;
}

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
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pseudo-terminal");
    return 1;
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
  const std::string terminal = ptsname(master);
  const char* temporary = std::getenv("TMPDIR");
  std::string directoryName =
      std::string(temporary != nullptr ? temporary : "/tmp") + "/vexonode-bench-XXXXXX";
  char* directory = directoryName.data();
  if (mkdtemp(directory) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }

  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(terminal.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
    close(master);
    if (chdir(directory) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
    unsetenv("NO_COLOR");
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }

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
