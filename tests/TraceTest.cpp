// The trace, for a report from a terminal nobody here has: a run on a pty that
// answers as xterm does leaves in it each question, its answer and what was
// chosen from that. Off unless asked for; its file only ever a plain file, never
// through a link, never the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/Trace.h"
#include "support/DoorCaller.h"
#include "support/Environment.h"
#include "support/FakeClock.h"
#include "support/ProgramRun.h"
#include "support/Pty.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What xterm (TERM=xterm, eight colours announced) answers each question.
std::string XtermAnswer(const std::string& question) {
  if (question == "\x1b[c") return "\x1b[?64;1;2;6;9;15;18;21;22c";
  if (question == "\x1b]4;130;?\x1b\\") return "\x1b]4;130;rgb:afaf/5f5f/0000\x1b\\";
  if (question == "\x1bP$q q\x1b\\") return "\x1bP1$r2 q\x1b\\";
  if (question == "\x1b[5n") return "\x1b[0n";
  return {};
}

// Runs the program on a pty with these arguments and variables, answering as
// xterm does, and types the keys once the terminal is in raw mode and has
// answered the start's report and the one after its follow-up, so that the
// windows are paced by reports; then waits for its end.
ChildEnd RunAnswered(const RunDirectory& directory, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& variables, const std::string& keys) {
  // Made before the fork: the child only calls what is safe there.
  std::vector<std::string> changes = {"TERM=xterm", "COLORTERM", "NO_COLOR", "VEXONODE_TRACE"};
  changes.insert(changes.end(), variables.begin(), variables.end());
  const std::vector<std::string> environment = EnvironmentWith(changes);
  std::vector<char*> argv = {const_cast<char*>(VEXONODE_BINARY)}, envp;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  Pty pty;
  const termios cooked = pty.Settings();
  const int pid = SpawnOnPty(pty, [&] {
    if (chdir(directory.path().c_str()) != 0) std::_Exit(126);
    execve(VEXONODE_BINARY, argv.data(), envp.data());
    std::_Exit(127);
  });
  VirtualTerminal terminal;
  std::size_t answered = 0;
  int reported = 0;
  bool typed = false;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    // Byte by byte, so that the answers go back in the order they were asked.
    for (const char byte : pty.ReadAvailable()) {
      terminal.Feed(std::string_view(&byte, 1));
      for (; answered < terminal.queries().size(); ++answered) {
        if (terminal.queries()[answered] == "\x1b[5n") ++reported;
        pty.Write(XtermAnswer(terminal.queries()[answered]));
      }
      if (const std::string position = terminal.TakeAnswers(); !position.empty()) pty.Write(position);
    }
    const termios now = pty.Settings();
    if (!typed && reported >= 2 && (now.c_lflag & ICANON) == 0 && (cooked.c_lflag & ICANON) != 0) {
      pty.Write(keys);
      typed = true;
    }
    // Ended: looked at without reaping it, which AwaitChild does.
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid)
      break;
  }
  return AwaitChild(pid, 1s);
}

// The keys that leave at the policy question: "Where to Find It?" and the end,
// as a terminal sends them.
const std::string kShortRun = "  \x1b[B\x1b[B\r ";

TEST(Trace, ARunOnXtermShowsEachQuestionItsAnswerAndWhatWasChosen) {
  RunDirectory directory("trace");
  const ChildEnd end = RunAnswered(directory, {"--trace=run.trace", "--sound=bell"}, {}, kShortRun);
  ASSERT_TRUE(end.ended) << "still running at the deadline";
  EXPECT_EQ(end.code, 0);
  const std::string trace = Slurp(directory / "run.trace");
  // Each said, and after what it follows from; the answers' reads may fall
  // differently from run to run.
  struct Said {
    std::string line;
    std::string after;
  };
  const std::string start = "asked: at the start: \\e[c\\e]4;130;?\\e\\\\\\e[5n";
  const std::string attributes = "answered: the primary device attributes: class 64";
  const std::string followUp = "asked: as the attributes allow: \\eP$q q\\e\\\\\\e[5n";
  const std::string repeats = "asked: whether it repeats: ";
  const std::string palette = "answered: a palette entry (OSC 4): entry 130 is #AF5F00";
  const std::string position = "answered: the cursor's position (DSR 6): row 25, column 4";
  const std::string style = "answered: the cursor style (DECRQSS): 2";
  const Said said[] = {
      {"terminal: TERM='xterm' COLORTERM=unset NO_COLOR=unset; terminfo entry: 8 colours", ""},
      {"chosen: sixteen colours, the cursor shapes by DECSCUSR", "terminal: "},
      {"size: 80x25: 25 rows of the screen shown", ""},
      {start, ""},
      {repeats, start},
      {"pace: each frame waits for the terminal's report that it is shown", start},
      {attributes, start},
      {followUp, attributes},
      {palette, start},
      {"chosen: the 256-colour palette", palette},
      {position, repeats},
      {"chosen: REP: the terminal repeats", position},
      {style, followUp},
      {"chosen: the cursor style given back at the end: 2", style},
      {"chosen: cursor shapes from now on: the style to give back is settled", style},
  };
  for (const Said& it : said) {
    const std::size_t at = trace.find(it.line);
    EXPECT_NE(at, std::string::npos) << "no \"" << it.line << "\" in:\n" << trace;
    if (!it.after.empty()) {
      EXPECT_LT(trace.find(it.after), at) << "\"" << it.line << "\" before \"" << it.after << "\"";
    }
  }
  EXPECT_EQ(fs::status(directory / "run.trace").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// VEXONODE_TRACE names the file as --trace does; without either there is none.
TEST(Trace, TheEnvironmentNamesTheFileAsTheOptionDoesAndWithoutEitherThereIsNone) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "VEXONODE_TRACE" : "neither");
    RunDirectory directory("trace");
    const std::string variable = "VEXONODE_TRACE=" + (directory / "env.trace").string();
    const ChildEnd end =
        RunAnswered(directory, {}, named ? std::vector{variable} : std::vector<std::string>{}, kShortRun);
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(fs::exists(directory / "env.trace"), named);
    if (named) {
      EXPECT_NE(Slurp(directory / "env.trace").find("answered: "), std::string::npos);
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory.path())) ++files;
    EXPECT_EQ(files, named ? 1u : 0u);
  }
}

// A file the trace may not have is refused before the terminal is touched: a
// usage error, with the reason on standard error.
TEST(Trace, ANameThatIsNotAPlainFileOfItsOwnIsRefused) {
  RunDirectory directory("trace");
  Pty pty;
  const std::string terminal = ptsname(pty.master());
  fs::create_directory(directory / "a directory");
  fs::create_symlink(directory / "elsewhere", directory / "a link");
  ASSERT_EQ(mkfifo((directory / "a pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* why;
  };
  for (const Case& c :
       {Case{(directory / "a directory").string(), "is not a plain file"},
        Case{(directory / "a link").string(), "is a symbolic link"}, Case{terminal, "is not a plain file"},
        Case{(directory / "a pipe").string(), "is not a plain file"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RunProgram(directory.path(), "--trace='" + c.path + "' < /dev/null > /dev/null 2> err"), 2);
    EXPECT_EQ(Slurp(directory / "err"), "vexonode: --trace: " + c.path + ": " + c.why + "\n");
    EXPECT_FALSE(fs::exists(directory / "elsewhere")) << "followed the link";
  }
  EXPECT_EQ(pty.ReadAvailable(), "") << "the terminal was written to";
}

// A door's trace tells the drop file, the caller's line and the call's limits.
TEST(Trace, ADoorsTraceTellsTheCallAndItsLimits) {
  RunDirectory directory("trace");
  Call call;
  call.minutesLeft = 45;
  directory.Write("DOOR32.SYS", DropFileText(call));
  directory.Write("keys", kShortRun);
  // The colours the trace tells are the caller's, whatever the user's NO_COLOR.
  const ScopedEnvironment environment{"NO_COLOR"};
  // The caller's line stays up while the door runs.
  const std::string door = ProgramCommand("--door=DOOR32.SYS --idle-minutes=7 --trace=door.trace > screen");
  EXPECT_EQ(
      std::system(("cd '" + directory.path().string() + "' && { cat keys; sleep 2; } | " + door).c_str()), 0);
  const std::string trace = Slurp(directory / "door.trace");
  for (const std::string line :
       {"door: DOOR32.SYS (DOOR32.SYS): the caller 'Pat the Sysop', 45 minutes left",
        "door: the caller's line: the standard streams", "chosen: an ANSI-BBS terminal: sixteen colours",
        "door: the limits: 45 minutes of time, 7 idle"})
    EXPECT_NE(trace.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << trace;
}

TEST(Trace, OffItFormatsNothingAndOnItWritesTimedLines) {
  FakeClock clock;
  Trace off;
  bool said = false;
  off.Note("room", [&] {
    said = true;
    return std::string("text");
  });
  EXPECT_FALSE(said);
  RunDirectory directory("trace");
  Trace on;
  ASSERT_EQ(on.Open((directory / "t").string(), clock), "");
  clock.Advance(1500ms);
  on.Note("asked", [] { return Printable("\x1b[c\\\x07"); });
  EXPECT_EQ(Slurp(directory / "t"), "    1.500 asked: \\e[c\\\\\\x07\n");
}

}  // namespace
}  // namespace vexo::testing
