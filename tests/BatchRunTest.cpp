// Whole runs of the program in batch mode: keys from a file, the last screen as
// text on standard output, in a directory of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/KeyPresses.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

class BatchRun : public ::testing::Test {
 protected:
  // Runs the program with the keys; returns the screen it left. The exit status
  // must be one of those given: 0 for the program's own ends, 1 after its fatal report.
  std::string Run(const std::string& keys, std::initializer_list<int> statuses = {0}) {
    directory_.Write("keys", keys);
    const int status = RunProgram(directory_.path(), "< keys > screen.txt");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), status), statuses.end())
        << "exit status " << status;
    screen_ = Slurp(directory_ / "screen.txt");
    return screen_;
  }

  std::string Row(int row) const {
    std::istringstream lines(screen_);
    std::string line;
    for (int i = 1; i <= row && std::getline(lines, line); ++i) {
    }
    return line;
  }

  std::string Letter() const { return Slurp(directory_ / "VEXONODE.TXT"); }
  bool LetterExists() const { return fs::exists(directory_ / "VEXONODE.TXT"); }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  RunDirectory directory_{"batch"};
  std::string screen_;
};

TEST_F(BatchRun, ExampleOneGivesTheWholeLetterByteForByte) {
  Run(PassKeys() + "y\r");
  const std::string letter = Letter();
  EXPECT_EQ(letter.size(), 736u);
  const std::vector<std::string> lines = Lines(letter);
  ASSERT_EQ(lines.size(), 22u);
  const std::size_t lengths[] = {26, 68, 67, 64, 39, 1,  36, 1,  30, 26, 29,
                                 29, 30, 19, 44, 1,  66, 1,  80, 1,  23, 11};
  for (std::size_t i = 0; i < 22; ++i) EXPECT_EQ(lines[i].size(), lengths[i]) << "line " << i + 1;
  EXPECT_EQ(lines[8], "  System Name: Blue Lagoon BBS");
  EXPECT_EQ(lines[12], "  City, State: Springfield, IL");
  EXPECT_EQ(lines[14], "       Mailer: Binkley,FrontDoor or DBridge ");
  EXPECT_EQ(lines[18], ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP");
  EXPECT_EQ(lines[21], "Pat Example");
  EXPECT_NE(Row(5).find("Thats All She Wrote!"), std::string::npos);
}

TEST_F(BatchRun, TheWorkedNodelistExamplesComeOutAsComposed) {
  struct Case {
    Applicant answers;
    const char* line;
  };
  Applicant two;
  two.baud = 4, two.modem = 9, two.errorCorrection = 3, two.continuousMail = 2, two.mailOnly = 2,
  two.fileRequest = 5;
  Applicant three;
  three.city = "San Luis Obispo", three.stateCode = "CA", three.modem = 4, three.errorCorrection = 2,
  three.mailOnly = 2, three.fileRequest = 2;
  Applicant four;
  four.continuousMail = 2, four.modem = 11, four.errorCorrection = 3, four.fileRequest = 4;
  const Case cases[] = {
      {two, ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,9600,XW,MO,V32,HST"},
      {three, ",-1,Blue_Lagoon_BBS,San_Luis_Obispo_CA,Pat_Example,1-217-555-0142,2400,XB,CM,MO,V32,V42"},
      {four, ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XR,PEP"},
  };
  for (const Case& c : cases) {
    Run(PassKeys(c.answers) + "Y\r");
    const std::vector<std::string> lines = Lines(Letter());
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[18], c.line);
  }
}

TEST_F(BatchRun, BothExitScreensLeaveAnOlderLetterUntouched) {
  for (const int item : {2, 3}) {
    directory_.Write("VEXONODE.TXT", "an older letter");
    Run("  " + Choose(item) + " ");
    EXPECT_EQ(Letter(), "an older letter");
    EXPECT_EQ(Row(1), "                                VEXO-NODE v2.2");
    EXPECT_NE(Row(5).find(item == 2 ? "You Got to Read It!" : "Where to Find It?"), std::string::npos);
  }
}

TEST_F(BatchRun, NoDeletesTheLetterAndAPassEndingAtThePolicyQuestionLeavesNone) {
  Run(PassKeys() + "n\r" + "  " + Choose(2) + " ");
  EXPECT_FALSE(LetterExists());
  EXPECT_NE(Row(5).find("You Got to Read It!"), std::string::npos);
}

TEST_F(BatchRun, ARestartAsksEverythingAgainAndTheSecondAnswersAreWritten) {
  Applicant second;
  second.systemName = "Second Try";
  Run(PassKeys() + "N\r" + PassKeys(second) + "y\r");
  const std::vector<std::string> lines = Lines(Letter());
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[8], "  System Name: Second Try");
}

TEST_F(BatchRun, ReviewAnswersOtherThanYesOrNoAreAskedAgain) {
  Run(PassKeys() + "yes\r\rY.\rY\r");
  EXPECT_EQ(Lines(Letter()).size(), 22u);
  EXPECT_NE(Row(5).find("Thats All She Wrote!"), std::string::npos);
}

TEST_F(BatchRun, EveryRefusalOfTheFormIsFollowedByTheAcceptedAnswer) {
  Applicant applicant;
  applicant.systemName = "\r   \rBlue Lagoon BBS";
  applicant.dataNumber = "\r2175550142\r1-21-555-0142\r1-217-555-0142";
  applicant.sysopName = "\rPat Example";
  applicant.voiceNumber = "\r1-217 555 0199\r1-217-555-0199";
  applicant.city = "\rSpringfield IL";
  applicant.stateCode = "\rI\rILL\rIL\rSpringfield\rIL";
  Run(PassKeys(applicant) + "y\r");
  const std::vector<std::string> lines = Lines(Letter());
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[18], ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP");
}

TEST_F(BatchRun, QuotedAnswersKeepBlanksAndCommas) {
  Applicant applicant;
  applicant.systemName = "\"The Blue, Lagoon\"";
  applicant.sysopName = "\" Pat  Example \"";
  // A key for the screen that says the comma splits the line's field.
  Run(PassKeys(applicant) + " " + "y\r");
  const std::vector<std::string> lines = Lines(Letter());
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[8], "  System Name: The Blue, Lagoon");
  EXPECT_EQ(lines[9], "        Sysop:  Pat  Example ");
  EXPECT_EQ(lines[18],
            ",-1,The_Blue,_Lagoon,Springfield_IL,_Pat__Example_,1-217-555-0142,2400,XA,CM,V22,MNP");
  EXPECT_EQ(lines[21], " Pat  Example ");
}

TEST_F(BatchRun, LongNamesAreStoredWholeAndOneCharacterCitiesAccepted) {
  Applicant applicant;
  applicant.systemName = std::string(60, 'N');
  applicant.city = "X";
  applicant.stateCode = "XX";
  Run(PassKeys(applicant) + "y\r");
  const std::vector<std::string> lines = Lines(Letter());
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[8], "  System Name: " + std::string(60, 'N'));
  EXPECT_EQ(lines[12], "  City, State: X, XX");
}

TEST_F(BatchRun, KeysEndingMidwayEndTheProgramCleanly) {
  const std::string keys = PassKeys();
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{1}, std::size_t{5}, keys.size() / 2, keys.size()}) {
    // At a key wait the program ends as it does; in an answer line with its fatal report.
    Run(keys.substr(0, cut), {0, 1});
    EXPECT_FALSE(LetterExists() && Lines(Letter()).size() != 22u) << "cut at " << cut;
  }
}

// A valid run with random damage: stray and extended keys, control and high
// bytes, lost bytes, a cut-off end. None may crash or hang the program, and the
// letter is either absent or whole. A few runs of the real program; the
// questionnaire's fuzz target tries many more on the fake ports.
TEST_F(BatchRun, DamagedKeyFilesNeverCrashHangOrLeaveAPartialLetter) {
  const std::string valid = PassKeys() + "y\r";
  std::mt19937 random(20261222);
  for (int run = 0; run < 25; ++run) {
    std::string keys = valid;
    const int damages = 1 + static_cast<int>(random() % 6);
    for (int d = 0; d < damages; ++d) {
      const std::size_t at = random() % (keys.size() + 1);
      switch (random() % 5) {
        case 0: keys.insert(at, 1, static_cast<char>(random() % 256)); break;
        case 1: keys.insert(at, std::string{'\0', static_cast<char>(random() % 256)}); break;
        case 2: keys.insert(at, 1, static_cast<char>(random() % 32)); break;
        case 3:
          if (at < keys.size()) keys.erase(at, 1);
          break;
        default:
          if (at < keys.size()) keys[at] = static_cast<char>(random() % 256);
          break;
      }
    }
    if (random() % 4 == 0) keys.resize(random() % (keys.size() + 1));
    directory_.Write("keys", keys);
    fs::remove(directory_ / "VEXONODE.TXT");
    const int status = RunProgram(directory_.path(), "< keys > screen.txt");
    ASSERT_LE(status, 1) << "run " << run << " (124 is a hang, above 128 a signal)";
    if (LetterExists()) {
      ASSERT_EQ(Lines(Letter()).size(), 22u) << "run " << run;
    }
  }
}

}  // namespace
}  // namespace vexo::testing
