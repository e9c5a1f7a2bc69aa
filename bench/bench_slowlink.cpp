// How long the user waits on a slow line whose speed nobody reports: vexonode and
// dialog on a pseudo-terminal of 80x25 that reports 38400 bit/s (as over SSH or
// telnet), read no faster than bps/10 bytes a second at 9600, 2400 and 1200
// bit/s. For the first screen and for the window the first key brings it prints
// the time until the last byte was read, beside dialog's and beside the floor:
// the fewest bytes that draw the finished screen (DrawingFloor.h) at the line's
// rate. The reader answers the device status report (CSI 5 n) as a terminal
// does once it has read it, and the primary attributes (CSI c) as a VT100.
//
// dialog's equivalent: a --msgbox of the same window (its title, text and size)
// under a --backtitle of the banner's first row, then --and-widget the next
// window the same way; its first screen is the first box, its window change is
// what Enter brings.
//
// Last, on a line read as fast as it comes, it checks that every frame of the
// explosions is still drawn: as many boxes as the renderer draws for every frame
// of the run.
//
//   bench_slowlink [path to vexonode [bit/s ...]]
//
// Exits 1 when a goal is not met; without dialog installed, its half of the
// goal is not measured.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DrawingFloor.h"
#include "RecordedRun.h"
#include "platform/charsets/CodePage437.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "support/Environment.h"
#include "support/PseudoTerminal.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Wait {
  double seconds = 0;  // until the last byte was read
  std::string bytes;
};

// A terminal at the far end of the line: it takes bytes no faster than the
// line carries them and answers the reports it reads.
class FarTerminal {
 public:
  FarTerminal(int fd, double bytesPerSecond) : fd_(fd), bytesPerSecond_(bytesPerSecond) {}

  // Reads until nothing has come for a while.
  Wait Read(Clock::time_point since) {
    Wait wait;
    double allowance = 0;
    auto last = Clock::now();
    auto lastByte = since;
    const double burst = bytesPerSecond_ > 0 ? std::max(1.0, bytesPerSecond_ / 20) : 4096;
    const auto deadline = since + std::chrono::seconds(120);
    constexpr auto kQuiet = std::chrono::milliseconds(700);
    while (Clock::now() < deadline) {
      pollfd ready{fd_, POLLIN, 0};
      const int waiting = poll(&ready, 1, 5);
      const auto now = Clock::now();
      allowance =
          bytesPerSecond_ > 0
              ? std::min(allowance + std::chrono::duration<double>(now - last).count() * bytesPerSecond_,
                         burst)
              : burst;
      last = now;
      if (waiting <= 0) {
        if (now - lastByte > kQuiet && now - since > kQuiet) break;
        continue;
      }
      const auto take = static_cast<std::size_t>(allowance);
      if (take == 0) {
        // Not a byte's time yet: wait for it rather than poll again at once.
        std::this_thread::sleep_for(std::chrono::duration<double>((1 - allowance) / bytesPerSecond_));
        continue;
      }
      char buffer[4096];
      const ssize_t count = read(fd_, buffer, std::min(take, sizeof buffer));
      if (count <= 0) break;
      allowance -= static_cast<double>(count);
      wait.bytes.append(buffer, static_cast<std::size_t>(count));
      Answer(std::string_view(buffer, static_cast<std::size_t>(count)));
      lastByte = Clock::now();
    }
    wait.seconds = std::chrono::duration<double>(lastByte - since).count();
    return wait;
  }

 private:
  void Answer(std::string_view bytes) {
    for (const char byte : bytes) {
      recent_ += byte;
      if (recent_.size() > 4) recent_.erase(0, recent_.size() - 4);
      if (recent_.ends_with("\x1b[5n")) Reply("\x1b[0n");
      if (recent_.ends_with("\x1b[c")) Reply("\x1b[?1;2c");
      // A terminal that repeats: the renderer's question leaves the cursor in column 4.
      if (recent_.ends_with("\x1b[6n")) Reply("\x1b[25;4R");
    }
  }
  void Reply(std::string_view answer) {
    [[maybe_unused]] const ssize_t written = write(fd_, answer.data(), answer.size());
  }

  int fd_;
  double bytesPerSecond_;
  std::string recent_;
};

struct Measured {
  Wait first, change;
};

// Runs the program on a new pseudo-terminal, reads its first screen, types the
// key and reads what it brings.
bool Measure(const std::vector<std::string>& command, double bytesPerSecond, const std::string& key,
             Measured& measured) {
  vexo::testing::PseudoTerminal pty = vexo::testing::OpenPseudoTerminal();
  if (pty.master < 0) {
    std::perror("pseudo-terminal");
    return false;
  }
  const int master = pty.master;
  termios settings{};
  tcgetattr(pty.slave, &settings);
  cfsetospeed(&settings, B38400);
  cfsetispeed(&settings, B38400);
  tcsetattr(pty.slave, TCSANOW, &settings);
  const char* temporary = std::getenv("TMPDIR");
  const auto start = Clock::now();
  const pid_t child = vexo::testing::StartOnPseudoTerminal(
      pty, command, temporary != nullptr ? temporary : "/tmp",
      vexo::testing::EnvironmentWith(
          {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL", "COLORTERM", "NO_COLOR", "DIALOGRC"}));
  FarTerminal far(master, bytesPerSecond);
  measured.first = far.Read(start);
  [[maybe_unused]] const ssize_t written = write(master, key.data(), key.size());
  measured.change = far.Read(Clock::now());
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return !measured.first.bytes.empty();
}

// The window of a screen, for dialog: its title, its rows of text and its size.
struct WindowText {
  std::string title, text;
  int height = 0, width = 0;
};

std::string RowText(const vexo::ScreenGrid& grid, int row, int from, int to) {
  std::string text;
  for (int column = from; column < to; ++column)
    vexo::AppendUtf8(text,
                     vexo::Cp437ToUnicode(
                         grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].character));
  while (text.ends_with(' ')) text.pop_back();
  return text;
}

// The window a change opened: the first whose top left corner it drew.
WindowText WindowOf(const vexo::ScreenGrid& grid, const vexo::ScreenGrid& before) {
  WindowText window;
  constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8;
  for (int row = 0; row < vexo::kScreenRows; ++row)
    for (int left = 0; left < vexo::kScreenColumns; ++left) {
      const auto at = [row, left](const vexo::ScreenGrid& screen) {
        return screen[static_cast<std::size_t>(row)][static_cast<std::size_t>(left)];
      };
      if (at(grid).character != kTopLeft || at(grid) == at(before)) continue;
      int right = left + 1, bottom = row + 1;
      while (right < vexo::kScreenColumns &&
             grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(right)].character != kTopRight)
        ++right;
      while (bottom < vexo::kScreenRows &&
             grid[static_cast<std::size_t>(bottom)][static_cast<std::size_t>(left)].character != kBottomLeft)
        ++bottom;
      if (right == vexo::kScreenColumns || bottom == vexo::kScreenRows) continue;
      // The title between ╡ and ╞ on the top edge.
      const std::string top = RowText(grid, row, left + 1, right);
      const std::size_t open = top.find("\u2561"), close = top.find("\u255e");
      if (open != std::string::npos && close != std::string::npos)
        window.title = top.substr(open + 3, close - open - 3);
      for (int inside = row + 1; inside < bottom; ++inside) {
        std::string line = RowText(grid, inside, left + 1, right);
        const std::size_t first = line.find_first_not_of(' ');
        window.text += (first == std::string::npos ? "" : line.substr(first)) + "\n";
      }
      window.height = bottom - row + 1;
      window.width = right - left + 1;
      return window;
    }
  return window;
}

struct Floors {
  int first = 0, change = 0;
  std::string firstBytes, changeBytes;  // with every frame of the explosions
  WindowText firstWindow, nextWindow;
  std::string banner;
};

Floors FloorsOfTheRun() {
  const vexo::TerminalCapabilities capabilities = vexo::DetectCapabilities(
      vexo::ReadTerminalFacts(-1, {.term = "xterm-256color", .colorTerm = {}, .noColor = {}}));
  const auto charset = std::make_shared<const vexo::OutputCharset>(vexo::Utf8Charset());
  const std::vector<vexo::bench::Change> changes = vexo::bench::RecordRun(vexo::bench::StraightThrough());
  Floors floors;
  {
    vexo::Renderer renderer(capabilities, charset);
    vexo::bench::DrawingFloor floor(renderer, *charset, capabilities.repeatCharacter);
    std::string begin = renderer.Begin();
    begin += renderer.AskWhetherRepeats();
    renderer.CursorReported(vexo::kScreenRows, 4);
    floor.Begin();
    vexo::Renderer::Position from = renderer.TerminalPosition();
    for (const auto& frame : changes[0].frames)
      if (!frame.animation) renderer.Frame(frame.grid, frame.cursor);
    floors.first = static_cast<int>(begin.size()) +
                   floor.Draw(changes[0].Finished().grid, changes[0].Finished().cursor, from);
    from = renderer.TerminalPosition();
    floors.change = floor.Draw(changes[1].Finished().grid, changes[1].Finished().cursor, from);
  }
  vexo::Renderer animated(capabilities, charset);
  floors.firstBytes = animated.Begin();
  for (const auto& frame : changes[0].frames) floors.firstBytes += animated.Frame(frame.grid, frame.cursor);
  for (const auto& frame : changes[1].frames) floors.changeBytes += animated.Frame(frame.grid, frame.cursor);
  floors.firstWindow = WindowOf(changes[0].Finished().grid, vexo::ScreenGrid{});
  floors.nextWindow = WindowOf(changes[1].Finished().grid, changes[0].Finished().grid);
  floors.banner = RowText(changes[0].Finished().grid, 0, 0, vexo::kScreenColumns);
  floors.banner.erase(0, floors.banner.find_first_not_of(' '));
  return floors;
}

// Each frame of an explosion draws the top left corner of a box one size larger:
// how many frames the bytes hold, whatever else differs in them.
int Corners(const std::string& bytes) {
  int corners = 0;
  for (std::size_t at = bytes.find("\u2554"); at != std::string::npos; at = bytes.find("\u2554", at + 1))
    ++corners;
  return corners;
}

std::vector<std::string> DialogCommand(const Floors& floors) {
  const auto box = [](const WindowText& window) {
    return std::vector<std::string>{"--title",
                                    window.title,
                                    "--msgbox",
                                    window.text,
                                    std::to_string(window.height),
                                    std::to_string(window.width)};
  };
  std::vector<std::string> command = {"dialog", "--backtitle", floors.banner};
  for (const std::string& argument : box(floors.firstWindow)) command.push_back(argument);
  command.push_back("--and-widget");
  for (const std::string& argument : box(floors.nextWindow)) command.push_back(argument);
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  // The children run in the temporary directory.
  char* resolved = realpath(argc > 1 ? argv[1] : VEXONODE_BINARY, nullptr);
  if (resolved == nullptr) {
    std::perror(argc > 1 ? argv[1] : VEXONODE_BINARY);
    return 1;
  }
  const std::string program = resolved;
  std::free(resolved);
  std::vector<int> speeds;
  for (int at = 2; at < argc; ++at) speeds.push_back(std::atoi(argv[at]));
  if (speeds.empty()) speeds = {9600, 2400, 1200};
  const Floors floors = FloorsOfTheRun();
  std::printf(
      "pty of 80x25 reporting 38400 bit/s, read at bps/10 bytes a second; TERM=xterm-256color, UTF-8\n");
  std::printf(
      "floor: the fewest bytes that draw the finished screen, %d for the first, %d for the window change\n",
      floors.first, floors.change);
  std::printf("dialog: --msgbox of the same window under the banner, then --and-widget the next\n\n");
  std::printf("%6s  %-14s %8s %7s %8s %8s %7s %7s\n", "bit/s", "", "vexonode", "bytes", "dialog", "floor",
              "/dialog", "/floor");
  bool met = true;
  for (const int speed : speeds) {
    const double rate = speed / 10.0;
    Measured ours, theirs;
    if (!Measure({program}, rate, " ", ours)) {
      std::fprintf(stderr, "%s drew no first screen\n", program.c_str());
      return 1;
    }
    const bool haveDialog = Measure(DialogCommand(floors), rate, "\r", theirs);
    const auto line = [&](const char* what, const Wait& wait, const Wait& dialog, int floorBytes) {
      const double floorSeconds = floorBytes / rate;
      const double dialogRatio = haveDialog ? wait.seconds / dialog.seconds : 0;
      const double floorRatio = wait.seconds / floorSeconds;
      std::printf("%6d  %-14s %6.2f s %7zu %6.2f s %6.2f s %7.2f %7.2f\n", speed, what, wait.seconds,
                  wait.bytes.size(), dialog.seconds, floorSeconds, dialogRatio, floorRatio);
      return (!haveDialog || dialogRatio <= 1.0) && floorRatio <= 1.2;
    };
    const bool first = line("first screen", ours.first, theirs.first, floors.first);
    const bool change = line("window change", ours.change, theirs.change, floors.change);
    std::printf("%6d  goal (at most dialog's wait and 1.2x the floor's): %s\n", speed,
                first && change ? "met" : "NOT met");
    met = met && first && change;
  }
  // At a local terminal every frame is drawn.
  Measured local;
  Measure({program}, 0, " ", local);
  const int first = Corners(local.first.bytes), change = Corners(local.change.bytes);
  const int allFirst = Corners(floors.firstBytes), allChange = Corners(floors.changeBytes);
  const bool everyFrame = first == allFirst && change == allChange;
  std::printf(
      "\nlocal terminal: %d of the first screen's %d frames drawn, %d of the window change's %d: %s\n", first,
      allFirst, change, allChange, everyFrame ? "every frame drawn" : "NOT every frame drawn");
  std::printf("goal %s\n", met && everyFrame ? "met" : "NOT met");
  return met && everyFrame ? 0 : 1;
}
