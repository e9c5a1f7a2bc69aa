// The door's letter at the moments a kill or a fault hits its placement,
// injected into the real program by strace: no kill leaves an empty directory
// or loses a confirmed letter, and a letter that cannot be placed stays where
// the door's last line to the sysop says.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "support/DoorCaller.h"
#include "support/DoorProcess.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

const std::regex kLetterDirectory("[0-9]{8}-[0-9]{6}-Pat_the_Sysop(-[0-9]+)?");

class DoorLetter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("strace -f -o /dev/null -e trace=fsync -e inject=fsync:error=EINVAL true 2> /dev/null") !=
        0)
      GTEST_SKIP() << "no strace that may inject faults here";
    fs::create_directories(Letters());
    Call call;
    call.socket = kDoorSocketFd;
    directory_.Write("DOOR32.SYS", DropFileText(call));
  }

  fs::path Letters() const { return directory_ / "letters"; }

  // A whole application, "Y" at the review, under strace's `fault` where one is
  // given; the caller hangs up at the fatal report's question.
  DoorEnd Apply(const std::string& fault, CallerTerminal& terminal) {
    DoorCall door;
    if (!fault.empty()) door.wrapper = {"strace", "-f", "-o", "/dev/null", "-e", "inject=" + fault};
    door.arguments = {"--door", (directory_ / "DOOR32.SYS").string(), "--letters", Letters().string()};
    // A sanitizer's leak checker cannot work under a tracer.
    door.environment = {"TERM=xterm", "ASAN_OPTIONS=detect_leaks=0"};
    door.line = CallerLine::Socket;
    door.typeAfter = "Hit Any Key to Continue";
    door.keys = terminal.Keys(AnsiBbsKeys(CallerPassKeys()));
    door.hangUpAfter = "Hit any key to return to system";
    return RunDoorProcess(directory_.path(), door, terminal);
  }

  // The letter directories a sysop sees, and what else is there.
  struct Found {
    std::vector<std::string> letters;
    std::vector<std::string> others;
  };
  Found Look() const {
    Found found;
    for (const std::string& name : EntryNames(Letters())) {
      const bool letter = std::regex_match(name, kLetterDirectory) &&
                          Slurp(Letters() / name / "VEXONODE.TXT") == LocalLetter() &&
                          EntryNames(Letters() / name).size() == 1;
      (letter ? found.letters : found.others).push_back(name);
    }
    return found;
  }

  RunDirectory directory_{"door-letter"};
};

// Killed as the letter takes its name in its hidden directory, the caller's
// "Y" never reached the disk: the next door removes what is left. Killed as the
// directory takes its name, the letter was confirmed: the next door puts it in
// place, beside its own.
TEST_F(DoorLetter, AKillAtEitherRenameLeavesNoEmptyDirectoryAndNoConfirmedLetterLost) {
  struct Case {
    const char* fault;
    std::size_t lettersAfterNextCall;
  };
  for (const Case c : {Case{"rename:error=EIO:signal=KILL", 1}, Case{"renameat2:error=EIO:signal=KILL", 2}}) {
    SCOPED_TRACE(c.fault);
    fs::remove_all(Letters());
    fs::create_directory(Letters());
    CallerTerminal killed({.rows = 25, .telnet = true, .answers = false});
    const DoorEnd end = Apply(c.fault, killed);
    EXPECT_EQ(end.status, 128 + SIGKILL) << end.errors;
    // Killed after the caller's "Y", before the closing screen is shown.
    EXPECT_TRUE(killed.Shows("Is all of the Above Correct?")) << killed.Text();
    const Found left = Look();
    EXPECT_TRUE(left.letters.empty());
    ASSERT_EQ(left.others.size(), 1u);
    EXPECT_TRUE(left.others[0].starts_with(".VEXONODE.TXT.")) << left.others[0];

    CallerTerminal next({.rows = 25, .telnet = true, .answers = false});
    EXPECT_EQ(Apply("", next).status, 0);
    const Found settled = Look();
    EXPECT_EQ(settled.letters.size(), c.lettersAfterNextCall);
    EXPECT_EQ(settled.others, std::vector<std::string>{});
  }
}

// The letters directory refuses the new name (a read-only remount): the caller
// sees the fatal report after the review's "Y", never a closing that would say
// the letter went where it did not; the letter stays whole where the door's
// line on stderr says, and the next door puts it in place.
TEST_F(DoorLetter, AConfirmedLetterThatCannotBePlacedIsKeptWhereTheSysopIsTold) {
  CallerTerminal terminal({.rows = 25, .telnet = true, .answers = false});
  const DoorEnd end = Apply("renameat2:error=EROFS", terminal);
  EXPECT_EQ(end.status, 128 + SIGHUP) << end.errors;
  EXPECT_TRUE(terminal.Shows("Is all of the Above Correct?y")) << terminal.Text();
  EXPECT_FALSE(terminal.Shows("Thats All She Wrote!")) << terminal.Text();
  EXPECT_TRUE(terminal.Shows("Permission denied in module VEXONODE at address 0012:001E")) << terminal.Text();
  std::smatch kept;
  ASSERT_TRUE(std::regex_search(end.errors, kept, std::regex("it is kept as (/.*/VEXONODE.TXT)\n")))
      << end.errors;
  EXPECT_EQ(Slurp(kept[1].str()), LocalLetter());
  EXPECT_TRUE(Look().letters.empty());

  CallerTerminal next({.rows = 25, .telnet = true, .answers = false});
  EXPECT_EQ(Apply("", next).status, 0);
  EXPECT_EQ(Look().letters.size(), 2u);
  EXPECT_EQ(Look().others, std::vector<std::string>{});
}

}  // namespace
}  // namespace vexo::testing
