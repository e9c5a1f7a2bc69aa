// The real program in the plain face, read as a screen reader reads it: on a
// pseudo-terminal, with each line typed once its prompt has come, as --plain,
// ACCESSIBLE or TERM=dumb ask; and as a door, for a caller without ANSI.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "support/DoorCaller.h"
#include "support/DoorProcess.h"
#include "support/Environment.h"
#include "support/ProgramRun.h"
#include "support/PseudoTerminal.h"
#include "support/Pty.h"
#include "support/Reading.h"
#include "support/SampleApplicant.h"
#include "support/VirtualTerminal.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct PtyEnd {
  std::string output;
  int status = -1;
  std::string letter;
};

// Types each line once the program waits after a prompt, which ends in a blank;
// a terminal's answer to a full screen's questions never comes, so the full
// screen waits at its first window instead, and the lines go then.
PtyEnd RunOnPty(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                const std::vector<std::string>& lines) {
  RunDirectory directory("plain-pty");
  PseudoTerminal pty = OpenPseudoTerminal(25, 80);
  std::vector<std::string> command = {VEXONODE_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const int pid =
      StartOnPseudoTerminal(pty, command, directory.path().string(), EnvironmentWith(environment));
  PtyEnd end;
  std::size_t next = 0;
  std::size_t typedAt = 0;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  ReadUntil(pty.master, deadline, [&](std::string_view piece) {
    end.output += piece;
    const bool echoed = next == 0 || end.output.find('\n', typedAt) != std::string::npos;
    if (next < lines.size() && echoed && end.output.ends_with(' ')) {
      const std::string line = lines[next++] + "\r";
      [[maybe_unused]] const ssize_t written = write(pty.master, line.data(), line.size());
      typedAt = end.output.size();
    }
    return false;
  });
  const ChildEnd child = AwaitChild(pid, 5s);
  end.status = child.signalled ? 128 + child.code : child.code;
  ClosePseudoTerminal(pty);
  end.letter = Slurp(directory / "VEXONODE.TXT");
  return end;
}

// The sample applicant's pass, a line each, and "y" at the review.
std::vector<std::string> PlainApplication() {
  std::vector<std::string> lines;
  const std::string typed = PlainPassLines() + "y\n";
  for (std::size_t start = 0, end; (end = typed.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(typed.substr(start, end - start));
  return lines;
}

// The rows a tall terminal shows, blanks at their ends left out.
std::vector<std::string> ShownRows(const std::string& output) {
  constexpr int kRows = 400;
  VirtualTerminal terminal(kRows, 80);
  terminal.Feed(output);
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    for (int column = 1; column <= 80; ++column) {
      const char32_t glyph = terminal.At(row, column).glyph;
      text += glyph < 0x80 ? static_cast<char>(glyph) : '?';
    }
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Each row in turn, none left out and none shown again.
std::string FirstRowNotInOrder(const std::vector<std::string>& shown,
                               const std::vector<std::string>& wanted) {
  auto at = shown.begin();
  for (const std::string& row : wanted) {
    at = std::find(at, shown.end(), row);
    if (at == shown.end()) return row;
    ++at;
  }
  return "";
}

// The questions and lists of a whole application, as they stand on their rows.
const std::vector<std::string> kQuestionsAndLists = {
    "VEXO-NODE v2.2",
    "What it Does?",
    "Press Enter to go on",
    "What you need to Do",
    "Press Enter to go on",
    "Policies and Procedures",
    "1. I have read the required Documents",
    "3. I Need Help in finding the VEXO-NET.ZIP File",
    "Type a number from 1 to 3 and press Enter 1",
    "You chose: I have read the required Documents",
    "Tell Me About Yourself",
    "What is The Name of Your BBS? Blue Lagoon BBS",
    "What is The Phone Number of Blue Lagoon BBS? 1-217-555-0142",
    "What is The Sysops Name? Pat Example",
    "What is the Sysops Voice Phone Number? 1-217-555-0199",
    "What is the City where the BBS Is Located? Springfield",
    "What is the Two Letter State Code? IL",
    "Maximum Baud Rate?",
    "6. 38400",
    "You chose: 2400",
    "Modem Type?",
    "You chose: V22 CCITT V22   1200 bps full duplex",
    "Error Correction?",
    "You chose: MNP Microcom Networking Protocol error correction",
    "Continuous Mail?",
    "Mail Only?",
    "File Requests Supported?",
    "5. WaZOO file requests (Opus 1.03)",
    "Is it all Correct?",
    "City, State: Springfield, IL",
    "Is all of the Above Correct? y",
    "Thats All She Wrote!",
    "editor you are using.  Good Luck and Have Fun!",
};

// Only appended text: no escape sequence and no carriage return but the one
// the terminal puts before each line feed.
bool OnlyAppendedText(const std::string& output) {
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output[at] == '\x1b') return false;
    if (output[at] == '\r' && (at + 1 == output.size() || output[at + 1] != '\n')) return false;
  }
  return true;
}

TEST(PlainFaceOnATerminal, AWholeApplicationIsOnlyAppendedTextInOrderAndGivesTheLocalLetter) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  };
  const Case cases[] = {
      {"--plain", {"--plain"}, {"TERM=xterm-256color", "ACCESSIBLE"}},
      {"ACCESSIBLE=1", {}, {"TERM=xterm-256color", "ACCESSIBLE=1"}},
      {"TERM=dumb", {}, {"TERM=dumb", "ACCESSIBLE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PtyEnd end = RunOnPty(c.arguments, c.environment, PlainApplication());
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(OnlyAppendedText(end.output)) << end.output;
    EXPECT_EQ(FirstRowNotInOrder(ShownRows(end.output), kQuestionsAndLists), "") << end.output;
    EXPECT_EQ(end.letter, LocalLetter());
  }
}

// ACCESSIBLE of no value, 0 or false asks for nothing: the full screen draws
// its first window, and Ctrl+C there ends it as SIGINT.
TEST(PlainFaceOnATerminal, AccessibleEmptyZeroOrFalseLeavesTheFullScreen) {
  for (const char* value : {"ACCESSIBLE=", "ACCESSIBLE=0", "ACCESSIBLE=false"}) {
    SCOPED_TRACE(value);
    RunDirectory directory("plain-not-asked");
    PseudoTerminal pty = OpenPseudoTerminal(25, 80);
    const int pid = StartOnPseudoTerminal(pty, {VEXONODE_BINARY}, directory.path().string(),
                                          EnvironmentWith({"TERM=xterm-256color", value}));
    std::string output;
    bool interrupted = false;
    ReadUntil(pty.master, std::chrono::steady_clock::now() + 20s, [&](std::string_view piece) {
      output += piece;
      if (!interrupted && output.find("What it Does?") != std::string::npos) {
        [[maybe_unused]] const ssize_t written = write(pty.master, "\x03", 1);
        interrupted = true;
      }
      return false;
    });
    const ChildEnd child = AwaitChild(pid, 5s);
    ClosePseudoTerminal(pty);
    EXPECT_TRUE(child.signalled);
    EXPECT_NE(output.find("\x1b["), std::string::npos);
    EXPECT_EQ(output.find("Press Enter to go on"), std::string::npos);
  }
}

TEST(PlainFaceOnATerminal, TheInterruptInAnAnswerIsTheBreakKey) {
  RunDirectory directory("plain-break");
  PseudoTerminal pty = OpenPseudoTerminal(25, 80);
  const int pid = StartOnPseudoTerminal(pty, {VEXONODE_BINARY, "--plain"}, directory.path().string(),
                                        EnvironmentWith({"TERM=xterm-256color"}));
  std::string output;
  int prompts = 0;
  ReadUntil(pty.master, std::chrono::steady_clock::now() + 20s, [&](std::string_view piece) {
    output += piece;
    // Enter at the two windows, 1 at the policy menu, a name begun, then
    // Ctrl+C once the terminal has shown it.
    const char* keys[] = {"\r", "\r", "1\r", "Blue", "\x03"};
    const bool next = prompts == 4 ? output.ends_with("Blue") : output.ends_with(' ');
    if (prompts < 5 && next) {
      [[maybe_unused]] const ssize_t written = write(pty.master, keys[prompts], std::strlen(keys[prompts]));
      ++prompts;
    }
    return false;
  });
  const ChildEnd child = AwaitChild(pid, 5s);
  ClosePseudoTerminal(pty);
  EXPECT_EQ(child.code, 1);
  EXPECT_FALSE(child.signalled);
  EXPECT_EQ(ShownRows(output).back(), "What is The Name of Your BBS? Blue^C*Break*");
  EXPECT_FALSE(fs::exists(directory / "VEXONODE.TXT"));
}

// A door's caller without ANSI, and one with ANSI who asks for plain text: CR
// LF lines on the caller's line, typed, edited and echoed there.
TEST(PlainFaceAtADoor, ACallerGetsPlainLinesAndTheLocalLetter) {
  struct Case {
    const char* name;
    bool ansi;
    CallerLine line;
    bool telnet;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"an ASCII caller on pipes", false, CallerLine::Pipes, false, {}},
      {"an ASCII caller on the telnet socket", false, CallerLine::Socket, true, {}},
      {"an ANSI caller asking on a pty", true, CallerLine::Pty, false, {"--plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory directory("plain-door");
    fs::create_directories(directory / "letters");
    Call call;
    call.ansi = c.ansi;
    if (c.telnet) call.socket = kDoorSocketFd;
    directory.Write("DOOR32.SYS", DropFileText(call));
    DoorCall door;
    door.arguments = {"--door", (directory / "DOOR32.SYS").string(), "--letters",
                      (directory / "letters").string()};
    door.arguments.insert(door.arguments.end(), c.arguments.begin(), c.arguments.end());
    door.line = c.line;
    // Rows enough for the whole application: a plain caller's terminal scrolls.
    CallerTerminal terminal({.rows = 300, .telnet = c.telnet, .answers = false});
    door.typeAfter = "Press Enter to go on";
    // A mistyped name put right with Backspace; at the closing the letter,
    // then Enter to go back to the BBS.
    std::string typed = PlainPassLines() + "y\n1\n\n";
    typed.replace(typed.find("Blue Lagoon BBS"), 15, "Blue Lagoon BBX\bS");
    std::replace(typed.begin(), typed.end(), '\n', '\r');
    door.keys = terminal.Keys(typed);
    const DoorEnd end = RunDoorProcess(directory.path(), door, terminal);
    EXPECT_EQ(end.status, 0) << end.errors;
    EXPECT_TRUE(
        terminal.Shows("Is all of the Above Correct? y\n\nThats All She Wrote!\n"
                       "Your application is kept here for the sysop of this BBS.\n"))
        << terminal.Text();
    EXPECT_TRUE(terminal.Shows("1. Show Me My Letter\n2. Return to the BBS\n")) << terminal.Text();
    EXPECT_TRUE(
        terminal.Shows("\nHere is the Line you will need for inclusion in the next VEXOLIST.\n"
                       // A caller's row is never filled: the line of 80 goes on a second row.
                       ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MN\nP\n"
                       "Awaiting your Response,\nPat Example\nPress Enter to go on"))
        << terminal.Text();
    EXPECT_TRUE(terminal.Shows("System Name: Blue Lagoon BBS\n")) << terminal.Text();
    EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
    const std::vector<std::string> entries = EntryNames(directory / "letters");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Slurp(directory / "letters" / entries[0] / "VEXONODE.TXT"), LocalLetter());
  }
}

}  // namespace
}  // namespace vexo::testing
