// Runs vexonode on a pseudo-terminal of 80x25 set to 9600 bit/s and read at that
// rate, as over a slow line, and prints how long the user waits for the first
// screen and for the window a key brings; with and without the animation.
//
//   bench_slowlink [path to vexonode]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBytesPerSecond = 9600 / 10.0;

struct Wait {
  double seconds = 0;  // until the last byte arrived
  std::size_t bytes = 0;
};

// Reads no faster than the line carries, until nothing has come for a while.
Wait ReadAtLineRate(int fd, Clock::time_point since) {
  Wait wait;
  double allowance = 0;
  auto last = Clock::now();
  auto lastByte = since;
  const auto deadline = since + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const int waiting = poll(&ready, 1, 10);
    const auto now = Clock::now();
    allowance =
        std::min(allowance + std::chrono::duration<double>(now - last).count() * kBytesPerSecond, 64.0);
    last = now;
    if (waiting <= 0) {
      if (now - lastByte > std::chrono::milliseconds(600) && now - since > std::chrono::milliseconds(600))
        break;
      continue;
    }
    const auto take = static_cast<std::size_t>(allowance);
    if (take == 0) continue;
    char buffer[64];
    const ssize_t count = read(fd, buffer, std::min(take, sizeof buffer));
    if (count <= 0) break;
    allowance -= static_cast<double>(count);
    wait.bytes += static_cast<std::size_t>(count);
    lastByte = Clock::now();
  }
  wait.seconds = std::chrono::duration<double>(lastByte - since).count();
  return wait;
}

bool Measure(const char* program, const std::vector<const char*>& options, Wait& first, Wait& change) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pseudo-terminal");
    return false;
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
  const std::string terminal = ptsname(master);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(terminal.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    termios settings{};
    tcgetattr(slave, &settings);
    cfsetospeed(&settings, B9600);
    cfsetispeed(&settings, B9600);
    tcsetattr(slave, TCSANOW, &settings);
    for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
    close(master);
    const char* temporary = std::getenv("TMPDIR");
    if (chdir(temporary != nullptr ? temporary : "/tmp") != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    std::vector<char*> arguments{const_cast<char*>(program)};
    for (const char* option : options) arguments.push_back(const_cast<char*>(option));
    arguments.push_back(nullptr);
    execv(program, arguments.data());
    _exit(127);
  }
  first = ReadAtLineRate(master, start);
  [[maybe_unused]] const ssize_t written = write(master, "x", 1);
  change = ReadAtLineRate(master, Clock::now());
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return first.bytes > 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : VEXONODE_BINARY;
  std::printf("terminal: 80x25 at 9600 bit/s, TERM=xterm-256color, read at the line's rate\n");
  std::printf("goal: first screen within 2.6 s, a window change within 1.25 s\n");
  struct Run {
    const char* name;
    std::vector<const char*> options;
  };
  const Run runs[] = {{"animated", {}}, {"--no-animation", {"--no-animation"}}};
  bool met = true;
  for (const Run& run : runs) {
    Wait first, change;
    if (!Measure(program, run.options, first, change)) {
      std::fprintf(stderr, "%s drew no first screen\n", program);
      return 1;
    }
    std::printf("%-15s first screen %5.2f s (%zu bytes), window change %5.2f s (%zu bytes)\n", run.name,
                first.seconds, first.bytes, change.seconds, change.bytes);
    met = met && first.seconds <= 2.6 && change.seconds <= 1.25;
  }
  std::printf("goal %s\n", met ? "met" : "NOT met");
  return 0;
}
