// How long the user waits on a slow line: vexonode and dialog on a pseudo-terminal
// of 80x25 read no faster than bps/10 bytes a second at 9600, 2400 and 1200
// bit/s, the pty reporting 38400 bit/s (the speed not told, as over SSH or
// telnet) or the line's own speed, and the terminal at the far end answering the
// device status report (CSI 5 n) and the primary attributes as a VT100 does once
// it has read them, or silent. Then the door: the caller's telnet client on a
// socketpair (DoorCaller's), sending NAWS as soon as it is asked, answering or
// silent, read at the same rates.
//
// For the first screen and for the window the first key brings it prints the
// time until the last byte was read, beside dialog's and beside the floor's: the
// fewest bytes that draw the finished screen (DrawingFloor.h) at the line's rate,
// with what the program must send besides (its questions, a caller's telnet), and
// REP only where the terminal has answered that it repeats. Each screen read is
// checked on a virtual terminal: complete, and the screen the program drew.
//
// dialog's equivalent: a --msgbox of the same window (its title, text and size)
// under a --backtitle of the banner's first row, then --and-widget the next
// window the same way; its first screen is the first box, its window change is
// what Enter brings. For the door, dialog as a BBS would run it for an ANSI
// caller: TERM=ansi in the C locale.
//
// Last, on a line read as fast as it comes, it checks that every frame of the
// explosions is still drawn at a terminal that answers: as many boxes as the
// renderer draws for every frame of the run.
//
//   bench_slowlink [path to vexonode [bit/s ...]]
//
// Exits 1 when a goal is not met; without dialog installed, its half of the goal
// is not measured, and says so.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DrawingFloor.h"
#include "RecordedRun.h"
#include "bbs/TelnetProtocol.h"
#include "platform/charsets/CodePage437.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/terminal/TerminalQueries.h"
#include "support/DoorCaller.h"
#include "support/Environment.h"
#include "support/ExpectedScreen.h"
#include "support/PseudoTerminal.h"
#include "support/VirtualTerminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Wait {
  double seconds = 0;  // until the last byte was read
  std::string bytes;
};

// What the far end sends back for the bytes it has read.
using Answering = std::function<std::string(std::string_view)>;

// A terminal at the far end of the line: it takes bytes no faster than the
// line carries them and answers what it reads.
class FarTerminal {
 public:
  FarTerminal(int fd, double bytesPerSecond, Answering answering)
      : fd_(fd), bytesPerSecond_(bytesPerSecond), answering_(std::move(answering)) {}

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
      const std::string_view got(buffer, static_cast<std::size_t>(count));
      wait.bytes += got;
      if (const std::string answer = answering_(got); !answer.empty()) Send(answer);
      lastByte = Clock::now();
    }
    wait.seconds = std::chrono::duration<double>(lastByte - since).count();
    return wait;
  }

  void Send(std::string_view bytes) {
    [[maybe_unused]] const ssize_t written = write(fd_, bytes.data(), bytes.size());
  }

 private:
  int fd_;
  double bytesPerSecond_;
  Answering answering_;
};

// A VT100's answers to the reports it reads; REP shown to work. None from a
// silent terminal.
Answering Vt100(bool answers) {
  auto recent = std::make_shared<std::string>();
  return [answers, recent](std::string_view bytes) {
    std::string answer;
    for (const char byte : bytes) {
      *recent += byte;
      if (recent->size() > 4) recent->erase(0, recent->size() - 4);
      if (!answers) continue;
      if (recent->ends_with("\x1b[5n")) answer += "\x1b[0n";
      if (recent->ends_with("\x1b[c")) answer += "\x1b[?1;2c";
      // A terminal that repeats: the renderer's question leaves the cursor in column 4.
      if (recent->ends_with("\x1b[6n")) answer += "\x1b[25;4R";
    }
    return answer;
  };
}

struct Measured {
  Wait first, change;
};

// How the line is set up.
struct Line {
  int speed = 9600;
  bool reported = false;  // the pty tells the line's speed, not 38400
  bool answers = true;    // the far terminal answers
};

// Runs the command on a new pseudo-terminal, reads its first screen, types the
// key and reads what it brings.
bool MeasureOnPty(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                  double bytesPerSecond, const Line& line, const std::string& key, Measured& measured) {
  vexo::testing::PseudoTerminal pty = vexo::testing::OpenPseudoTerminal();
  if (pty.master < 0) {
    std::perror("pseudo-terminal");
    return false;
  }
  const int master = pty.master;
  termios settings{};
  tcgetattr(pty.slave, &settings);
  const speed_t speed = !line.reported       ? B38400
                        : line.speed == 9600 ? B9600
                        : line.speed == 2400 ? B2400
                                             : B1200;
  cfsetospeed(&settings, speed);
  cfsetispeed(&settings, speed);
  tcsetattr(pty.slave, TCSANOW, &settings);
  const char* temporary = std::getenv("TMPDIR");
  const auto start = Clock::now();
  const pid_t child = vexo::testing::StartOnPseudoTerminal(
      pty, command, temporary != nullptr ? temporary : "/tmp", vexo::testing::EnvironmentWith(environment));
  FarTerminal far(master, bytesPerSecond, Vt100(line.answers));
  measured.first = far.Read(start);
  far.Send(key);
  measured.change = far.Read(Clock::now());
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return !measured.first.bytes.empty();
}

// The door on a socketpair, its caller's client at the other end: DOOR32.SYS
// names the socket, descriptor 3 in the door. `wrong` tells where the caller's
// screen is not the program's.
bool MeasureDoor(const std::string& program, const std::vector<std::string>& options, double bytesPerSecond,
                 bool answers, const std::vector<vexo::bench::Change>& changes, Measured& measured,
                 std::string& wrong) {
  std::string pattern = (fs::temp_directory_path() / "vexonode-bench-door-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path directory = pattern;
  fs::create_directories(directory / "letters");
  vexo::testing::Call call;
  call.socket = 3;
  std::ofstream(directory / "DOOR32.SYS") << vexo::testing::DropFileText(call);
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
  std::vector<std::string> arguments = {program, "--door", (directory / "DOOR32.SYS").string(), "--letters",
                                        (directory / "letters").string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<std::string> variables = vexo::testing::EnvironmentWith({"DOOR_SOCKET_FD", "NO_COLOR"});
  std::vector<char*> argv, envp;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    dup2(fds[1], 3);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(devnull);
  close(fds[1]);
  auto caller = std::make_shared<vexo::testing::CallerTerminal>(
      vexo::testing::CallerTerminal::Settings{.rows = 25, .telnet = true, .answers = answers});
  FarTerminal far(fds[0], bytesPerSecond, [caller](std::string_view wire) { return caller->Receive(wire); });
  const auto shows = [&](const char* what, const vexo::bench::Change& change) {
    const std::string difference = vexo::testing::AnsiBbsScreenDifference(
        caller->screen(), change.Finished().grid, vexo::ColorMode::Sixteen);
    if (wrong.empty() && !difference.empty()) wrong = std::string(what) + ": " + difference;
  };
  measured.first = far.Read(start);
  shows("the first screen", changes[0]);
  far.Send(caller->Keys(" "));
  measured.change = far.Read(Clock::now());
  shows("the window change", changes[1]);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  fs::remove_all(directory);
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

// The floors of one kind of terminal: the first screen and the window change.
struct Floor {
  int first = 0, change = 0;
};

struct Run {
  std::vector<vexo::bench::Change> changes;
  std::string firstBytes, changeBytes;  // with every frame of the explosions
  WindowText firstWindow, nextWindow;
  std::string banner;
};

// What the session sends before drawing: the questions, and for a caller the
// telnet greeting and the question of its size.
std::string Preamble(const vexo::TerminalCapabilities& capabilities, bool caller) {
  vexo::TerminalQueries queries;
  const std::string greeting = caller ? vexo::TelnetProtocol().Greeting() : std::string();
  return greeting + queries.Start({.size = caller,
                                   .cursorStyle = capabilities.cursor == vexo::CursorStyle::ShapeSequence,
                                   .palette = capabilities.asksPalette &&
                                              capabilities.colors == vexo::ColorMode::Sixteen},
                                  {});
}

Floor FloorOf(const Run& run, const vexo::TerminalCapabilities& capabilities, bool cp437, bool repeats,
              vexo::EdgeErase edges, bool telnet) {
  const auto charset =
      std::make_shared<const vexo::OutputCharset>(cp437 ? vexo::Cp437Charset() : vexo::Utf8Charset());
  vexo::Renderer renderer(capabilities, charset);
  renderer.SetEdgeErase(edges);
  vexo::bench::DrawingFloor floor(renderer, *charset, capabilities.repeatCharacter && repeats,
                                  vexo::kScreenRows, edges);
  std::string begin = Preamble(capabilities, telnet);
  begin += renderer.Begin();
  begin += renderer.AskWhetherRepeats();
  if (repeats) renderer.CursorReported(vexo::kScreenRows, 4);
  floor.Begin();
  vexo::Renderer::Position from = renderer.TerminalPosition();
  for (const auto& frame : run.changes[0].frames)
    if (!frame.animation) renderer.Frame(frame.grid, frame.cursor);
  Floor floors;
  floors.first = static_cast<int>(begin.size()) +
                 floor.Draw(run.changes[0].Finished().grid, run.changes[0].Finished().cursor, from);
  from = renderer.TerminalPosition();
  floors.change = floor.Draw(run.changes[1].Finished().grid, run.changes[1].Finished().cursor, from);
  return floors;
}

const vexo::TerminalCapabilities kXterm256 = vexo::DetectCapabilities(
    vexo::ReadTerminalFacts(-1, {.term = "xterm-256color", .colorTerm = {}, .noColor = {}}));

Run RecordTheRun() {
  Run run;
  run.changes = vexo::bench::RecordRun(vexo::bench::StraightThrough());
  const auto charset = std::make_shared<const vexo::OutputCharset>(vexo::Utf8Charset());
  vexo::Renderer animated(kXterm256, charset);
  run.firstBytes = animated.Begin();
  for (const auto& frame : run.changes[0].frames) run.firstBytes += animated.Frame(frame.grid, frame.cursor);
  for (const auto& frame : run.changes[1].frames) run.changeBytes += animated.Frame(frame.grid, frame.cursor);
  run.firstWindow = WindowOf(run.changes[0].Finished().grid, vexo::ScreenGrid{});
  run.nextWindow = WindowOf(run.changes[1].Finished().grid, run.changes[0].Finished().grid);
  run.banner = RowText(run.changes[0].Finished().grid, 0, 0, vexo::kScreenColumns);
  run.banner.erase(0, run.banner.find_first_not_of(' '));
  return run;
}

// Each frame of an explosion draws the top left corner of a box one size larger:
// how many frames the bytes hold, whatever else differs in them.
int Corners(const std::string& bytes) {
  int corners = 0;
  for (std::size_t at = bytes.find("\u2554"); at != std::string::npos; at = bytes.find("\u2554", at + 1))
    ++corners;
  return corners;
}

std::vector<std::string> DialogCommand(const Run& run) {
  const auto box = [](const WindowText& window) {
    return std::vector<std::string>{"--title",
                                    window.title,
                                    "--msgbox",
                                    window.text,
                                    std::to_string(window.height),
                                    std::to_string(window.width)};
  };
  std::vector<std::string> command = {"dialog", "--backtitle", run.banner};
  for (const std::string& argument : box(run.firstWindow)) command.push_back(argument);
  command.push_back("--and-widget");
  for (const std::string& argument : box(run.nextWindow)) command.push_back(argument);
  return command;
}

bool HaveDialog() {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= directories.size();) {
    const std::size_t end = std::min(directories.find(':', at), directories.size());
    if (access((directories.substr(at, end - at) + "/dialog").c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Whether a local run's screens were the program's: complete, and drawn right.
std::string LocalScreensWrong(const Run& run, const Measured& measured) {
  vexo::testing::VirtualTerminal terminal;
  const auto glyphs = vexo::testing::GlyphsShown(vexo::Utf8Charset(), vexo::testing::TerminalCharset::Utf8);
  terminal.Feed(measured.first.bytes);
  std::string wrong =
      vexo::testing::ScreenDifference(terminal, run.changes[0].Finished().grid, kXterm256.colors, glyphs);
  if (!wrong.empty()) return "the first screen: " + wrong;
  terminal.Feed(measured.change.bytes);
  wrong = vexo::testing::ScreenDifference(terminal, run.changes[1].Finished().grid, kXterm256.colors, glyphs);
  return wrong.empty() ? wrong : "the window change: " + wrong;
}

struct Row {
  std::string line;
  bool met = true;
};

// One line of the table; met where at most dialog's wait and 1.2x the floor's.
Row TableRow(int speed, const char* how, const char* terminal, const char* what, const Wait& wait,
             const Wait* dialog, int floorBytes, double rate) {
  const double floorSeconds = floorBytes / rate;
  const double dialogRatio = dialog != nullptr ? wait.seconds / dialog->seconds : 0;
  const double floorRatio = wait.seconds / floorSeconds;
  char text[200];
  if (dialog != nullptr)
    std::snprintf(text, sizeof text, "%6d  %-9s %-9s %-14s %6.2f s %6zu %6.2f s %6.2f s %7.2f %7.2f", speed,
                  how, terminal, what, wait.seconds, wait.bytes.size(), dialog->seconds, floorSeconds,
                  dialogRatio, floorRatio);
  else
    std::snprintf(text, sizeof text, "%6d  %-9s %-9s %-14s %6.2f s %6zu %8s %6.2f s %7s %7.2f", speed, how,
                  terminal, what, wait.seconds, wait.bytes.size(), "-", floorSeconds, "-", floorRatio);
  return {text, (dialog == nullptr || dialogRatio <= 1.0) && floorRatio <= 1.2};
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
  const Run run = RecordTheRun();
  const bool haveDialog = HaveDialog();
  using vexo::EdgeErase;
  const Floor answering = FloorOf(run, kXterm256, false, true, EdgeErase::AnyColour, false);
  const Floor silent = FloorOf(run, kXterm256, false, false, EdgeErase::AnyColour, false);
  const vexo::TerminalCapabilities ansiBbs = vexo::AnsiBbsCapabilities();
  // The caller's client tells its size (NAWS): the view is all its screen.
  const EdgeErase told = vexo::EdgeEraseAt({vexo::kScreenColumns, vexo::kScreenRows, true});
  const Floor doorAnswering = FloorOf(run, ansiBbs, true, true, told, true);
  const Floor doorSilent = FloorOf(run, ansiBbs, true, false, told, true);
  std::printf(
      "pty of 80x25, read at bps/10 bytes a second; TERM=xterm-256color, UTF-8; the speed told by the pty "
      "(38400 where not); the terminal answering as a VT100 or silent\n"
      "door: DOOR32.SYS naming a socketpair, the caller's telnet client (NAWS at once) in code page 437\n");
  std::printf(
      "floor: the fewest bytes that draw the finished screen, with the questions (and the caller's telnet) "
      "sent before: local %d / %d (silent %d / %d), door %d / %d (silent %d / %d) for the first screen / "
      "the window change\n",
      answering.first, answering.change, silent.first, silent.change, doorAnswering.first,
      doorAnswering.change, doorSilent.first, doorSilent.change);
  std::printf("dialog: %s\n\n",
              haveDialog
                  ? "--msgbox of the same window under the banner, then --and-widget the next; for the "
                    "door TERM=ansi in the C locale"
                  : "dialog not installed: skipped");
  std::printf("%6s  %-9s %-9s %-14s %8s %6s %8s %8s %7s %7s\n", "bit/s", "speed", "terminal", "", "vexonode",
              "bytes", "dialog", "floor", "/dialog", "/floor");

  // Every measurement at once: each takes its time on the line, not the CPU's.
  struct Job {
    int speed;
    Line line;
    bool door;
    Measured ours, theirs;
    bool drawn = false, dialogDrawn = false;
    std::string wrong;
  };
  std::vector<Job> jobs;
  for (const int speed : speeds) {
    for (const bool reported : {false, true})
      for (const bool answers : {true, false})
        jobs.push_back({speed, {speed, reported, answers}, false, {}, {}, false, false, {}});
    for (const bool answers : {true, false})
      jobs.push_back({speed, {speed, false, answers}, true, {}, {}, false, false, {}});
  }
  std::vector<std::future<void>> running;
  const std::vector<std::string> local = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL",
                                          "COLORTERM",           "NO_COLOR",     "DIALOGRC"};
  const std::vector<std::string> ansiDialog = {"TERM=ansi", "LANG=C",   "LC_ALL=C",
                                               "COLORTERM", "NO_COLOR", "DIALOGRC"};
  for (Job& job : jobs)
    running.push_back(std::async(std::launch::async, [&job, &program, &run, &local, &ansiDialog, haveDialog] {
      const double rate = job.speed / 10.0;
      if (job.door) {
        job.drawn = MeasureDoor(program, {}, rate, job.line.answers, run.changes, job.ours, job.wrong);
        // dialog does not ask the terminal anything: once for each speed.
        if (haveDialog && job.line.answers)
          job.dialogDrawn = MeasureOnPty(DialogCommand(run), ansiDialog, rate, job.line, "\r", job.theirs);
        return;
      }
      job.drawn = MeasureOnPty({program}, local, rate, job.line, " ", job.ours);
      job.wrong = LocalScreensWrong(run, job.ours);
      if (haveDialog && job.line.answers)
        job.dialogDrawn = MeasureOnPty(DialogCommand(run), local, rate, job.line, "\r", job.theirs);
    }));
  for (auto& done : running) done.get();

  bool met = true;
  for (std::size_t at = 0; at < jobs.size(); ++at) {
    const Job& job = jobs[at];
    const double rate = job.speed / 10.0;
    if (!job.drawn) {
      std::fprintf(stderr, "%s drew no first screen\n", program.c_str());
      return 1;
    }
    // dialog's of the same speed and line: measured with the answering terminal.
    const Job* dialogJob = &job;
    if (!job.line.answers && at > 0) dialogJob = &jobs[at - 1];
    const Wait* dialogFirst = dialogJob->dialogDrawn ? &dialogJob->theirs.first : nullptr;
    const Wait* dialogChange = dialogJob->dialogDrawn ? &dialogJob->theirs.change : nullptr;
    const Floor& floor =
        job.door ? (job.line.answers ? doorAnswering : doorSilent) : (job.line.answers ? answering : silent);
    const char* how = job.door ? "door" : job.line.reported ? "told" : "not told";
    const char* terminal = job.line.answers ? "answering" : "silent";
    const Row first =
        TableRow(job.speed, how, terminal, "first screen", job.ours.first, dialogFirst, floor.first, rate);
    const Row change = TableRow(job.speed, how, terminal, "window change", job.ours.change, dialogChange,
                                floor.change, rate);
    const std::string& wrong = job.wrong;
    std::printf("%s %s\n%s %s\n", first.line.c_str(), first.met ? "met" : "NOT met", change.line.c_str(),
                change.met ? "met" : "NOT met");
    if (!wrong.empty()) std::printf("        NOT shown right: %s\n", wrong.c_str());
    met = met && first.met && change.met && wrong.empty();
  }
  std::printf("goal: each screen complete no later than dialog's and within 1.2x the floor's time: %s\n",
              met ? "met" : "NOT met");
  // The door's first screen in bytes, as fast as the line takes it.
  Measured door;
  std::string doorWrong;
  MeasureDoor(program, {"--no-animation"}, 0, true, run.changes, door, doorWrong);
  const double doorRatio = static_cast<double>(door.first.bytes.size()) / doorAnswering.first;
  const bool doorMet = doorRatio <= 1.1 && doorWrong.empty();
  std::printf(
      "\ndoor over telnet, NAWS at once, --no-animation: the first screen %zu bytes, floor %d, %.2f (goal "
      "1.10): %s%s%s\n",
      door.first.bytes.size(), doorAnswering.first, doorRatio, doorMet ? "met" : "NOT met",
      doorWrong.empty() ? "" : "; NOT shown right: ", doorWrong.c_str());
  met = met && doorMet;
  // At a local terminal that answers every frame is drawn.
  Measured fast;
  MeasureOnPty({program}, local, 0, Line{}, " ", fast);
  const int first = Corners(fast.first.bytes), change = Corners(fast.change.bytes);
  const int allFirst = Corners(run.firstBytes), allChange = Corners(run.changeBytes);
  const bool everyFrame = first == allFirst && change == allChange;
  std::printf(
      "\nlocal terminal: %d of the first screen's %d frames drawn, %d of the window change's %d: %s\n", first,
      allFirst, change, allChange, everyFrame ? "every frame drawn" : "NOT every frame drawn");
  std::printf("goal %s\n", met && everyFrame ? "met" : "NOT met");
  return met && everyFrame ? 0 : 1;
}
