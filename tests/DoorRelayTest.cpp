// A door behind a BBS that relays its caller through a pty of its own, fixed at
// 80x24 whatever the caller has (Magicka's stdio = true), and writes DOOR.SYS's
// page length as it pleases: the door draws for the caller's screen, never
// paints a row of it outside the rows it draws, and serves a page length under
// 24 as the pause it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/DoorCaller.h"
#include "support/DoorProcess.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

struct Relayed {
  DoorEnd end;
  std::vector<std::string> letters;
  // Every cell of the 25th row was a blank on the terminal's own background, or
  // the black the screen starts with, at every moment: never a window's colour.
  bool lastRowOwn = true;
  std::string lastRowSeen;
};

Relayed ApplyThroughTheRelay(int pageLength, int callerRows, bool answers, CallerTerminal& terminal) {
  RunDirectory directory("door-relay");
  fs::create_directories(directory / "letters");
  Call call;
  call.format = DropFileFormat::DoorSys;
  call.socket = kDoorSocketFd;
  call.pageLength = pageLength;
  directory.Write("DOOR.SYS", DropFileText(call));
  DoorCall door;
  door.arguments = {"--door", (directory / "DOOR.SYS").string(), "--letters",
                    (directory / "letters").string()};
  door.line = CallerLine::Relayed;
  door.answer = answers;
  door.typeAfter = "Hit Any Key to Continue";
  door.keys = terminal.Keys(AnsiBbsKeys(CallerPassKeys()));
  Relayed result;
  door.watch = [&](const CallerTerminal& caller) {
    if (callerRows < 25) return;
    for (int column = 1; column <= 80 && result.lastRowOwn; ++column) {
      const TerminalCell& cell = caller.screen().At(25, column);
      const bool black = cell.background.kind == TerminalColour::Kind::Ansi && cell.background.value == 0;
      if ((cell.background.kind != TerminalColour::Kind::Default && !black) || cell.reverse ||
          cell.glyph != U' ') {
        result.lastRowOwn = false;
        result.lastRowSeen =
            caller.Text() + "\ncolumn " + std::to_string(column) + " " + cell.background.Name();
      }
    }
  };
  result.end = RunDoorProcess(directory.path(), door, terminal);
  result.letters = EntryNames(directory / "letters");
  for (std::string& name : result.letters) name = Slurp(directory / "letters" / name / "VEXONODE.TXT");
  return result;
}

// A pty of 24 rows, a caller of 25 and DOOR.SYS's 25: whether the caller's
// terminal tells its size or not, its 25th row is never painted a window's
// colour, every screen is drawn right and the letter is whole.
TEST(DoorRelay, ABbsPtyOf24RowsNeitherHidesNorPaintsA25RowCallersLastRow) {
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "the caller tells its size" : "the caller tells nothing");
    CallerTerminal terminal({.rows = 25, .telnet = true, .answers = answers});
    const Relayed relayed = ApplyThroughTheRelay(25, 25, answers, terminal);
    EXPECT_EQ(relayed.end.status, 0) << relayed.end.errors;
    EXPECT_TRUE(relayed.lastRowOwn) << relayed.lastRowSeen;
    EXPECT_TRUE(terminal.Shows("Thats All She Wrote!")) << terminal.Text();
    EXPECT_TRUE(terminal.screen().errors().empty()) << terminal.screen().errors().front();
    EXPECT_EQ(relayed.letters, std::vector<std::string>{LocalLetter()});
    EXPECT_EQ(relayed.end.relayed.find(AnsiBbsKeys(CallerPassKeys())) != std::string::npos, true);
  }
}

// DOOR.SYS's page length of 23, a caller of 24 rows that tells nothing: the
// door draws its screens (no size notice) and the application goes through.
TEST(DoorRelay, APageLengthUnder24IsAPauseNotASmallScreen) {
  CallerTerminal terminal({.rows = 24, .telnet = true, .answers = false});
  const Relayed relayed = ApplyThroughTheRelay(23, 24, false, terminal);
  EXPECT_EQ(relayed.end.status, 0) << relayed.end.errors;
  EXPECT_FALSE(terminal.Shows("Please make the terminal at least")) << terminal.Text();
  EXPECT_TRUE(terminal.Shows("Thats All She Wrote!")) << terminal.Text();
  EXPECT_EQ(relayed.letters, std::vector<std::string>{LocalLetter()});
}

}  // namespace
}  // namespace vexo::testing
