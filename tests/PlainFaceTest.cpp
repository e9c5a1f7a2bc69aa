// The questionnaire in the plain face, on the fake ports: what a screen reader
// reads, in order, line after line; the letter the full screen's face writes
// for the same answers; refusals as lines; and each way out.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "flow/FullScreenFace.h"
#include "flow/PlainFace.h"
#include "flow/Questionnaire.h"
#include "output/ApplicationLetter.h"
#include "support/FakePorts.h"
#include "support/KeyPresses.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

// A run of the questionnaire on the ports of its own.
struct FaceRun {
  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  FakeFileSystem files;
  ScriptedLines lines;
  Console console{display, keyboard, files};
  ProgramEnd end;
  std::optional<SystemDetails> accepted;

  std::string Letter() const {
    const auto found = files.files.find(kLetterFileName);
    return found == files.files.end() ? "" : found->second;
  }
};

void RunPlain(FaceRun& run, const std::string& typed, QuestionnaireSettings settings = {}) {
  run.lines.Type(typed);
  PlainFace face(run.console, run.lines);
  try {
    RunQuestionnaireOn(run.console, face, settings, &run.accepted);
  } catch (const ProgramEnd& end) {
    run.end = end;
  }
  run.console.Finish();
}

void RunFullScreen(FaceRun& run, const std::string& keys, QuestionnaireSettings settings = {}) {
  run.keyboard.Type(keys);
  FullScreenFace face(run.console);
  try {
    RunQuestionnaireOn(run.console, face, settings, &run.accepted);
  } catch (const ProgramEnd& end) {
    run.end = end;
  }
  run.console.Finish();
}

// Each of the texts in the transcript, in this order; the first one missing.
std::string FirstMissing(const std::string& transcript, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = transcript.find(text, at);
    if (found == std::string::npos) return text;
    at = found + text.size();
  }
  return "";
}

// What the plain face writes, and what is typed after its prompts, for the
// sample applicant's application: every window's label, text, list and question.
const std::vector<std::string> kWholeApplication = {
    "VEXO-NODE v2.2\n",
    "A Tool to obtain a Node Number for new VEXO-Net Sysops\n",
    "\nWhat it Does?\nVEXO-NODE\nVEXO-NODE assists a New VEXO-Net Sysop in writing that\n",
    "for inclusion in the next weeks nodelist, VEXOLIST\nPress Enter to go on \n",
    "\nWhat you need to Do\nIn order to be a member of VEXO-Net\n",
    "VEXO-Net Document.  Have you done This?\nPress Enter to go on \n",
    "\nPolicies and Procedures\n1. I have read the required Documents\n"
    "2. I have not yet read the required Documents\n3. I Need Help in finding the VEXO-NET.ZIP File\n"
    "Type a number from 1 to 3 and press Enter 1\nYou chose: I have read the required Documents\n",
    "\nTell Me About Yourself\nPlease Use Proper Case\nWhat is The Name of Your BBS? Blue Lagoon BBS\n",
    "1-XXX-XXX-XXXX\nWhat is The Phone Number of Blue Lagoon BBS? 1-217-555-0142\n",
    "What is The Sysops Name? Pat Example\n",
    "1-XXX-XXX-XXXX\nWhat is the Sysops Voice Phone Number? 1-217-555-0199\n",
    "What is the City where the BBS Is Located? Springfield\n",
    "What is the Two Letter State Code? IL\nPress Enter to go on \n",
    "\nMaximum Baud Rate?\n1. 300\n2. 1200\n3. 2400\n4. 9600\n5. 19200\n6. 38400\n"
    "Type a number from 1 to 6 and press Enter 3\nYou chose: 2400\n",
    "\nModem Type?\n1. V21 CCITT V21   300 bps full duplex\n",
    "11. PEP Packet Ensemble Protocol\nType a number from 1 to 11 and press Enter 2\n"
    "You chose: V22 CCITT V22   1200 bps full duplex\n",
    "\nError Correction?\n",
    "\nContinuous Mail?\nWill your system be able to handle\nMail at any time it is online?\n1. Yes\n2. No\n",
    "\nMail Only?\nWill your system be have A BBS\nor will it be Mail Only?\n1. BBS\n2. Mail Only\n",
    "\nFile Requests Supported?\n",
    "\nIs it all Correct?\nMy System information is as follows:\nSystem Name: Blue Lagoon BBS\n"
    "Sysop: Pat Example\nData Number: 1-217-555-0142\nVoice Number: 1-217-555-0199\n"
    "City, State: Springfield, IL\nMax Baud Rate: 2400\nMailer: Binkley,FrontDoor or DBridge\n"
    "Is all of the Above Correct? y\n",
    "\nThats All She Wrote!\nVEXONODE has just created a text file in the default directory.\n",
    "editor you are using.  Good Luck and Have Fun!\n",
};

TEST(PlainFace, AWholeApplicationIsReadLineByLineInTheOrderOfTheScreens) {
  FaceRun run;
  RunPlain(run, PlainPassLines() + "y\n");
  EXPECT_FALSE(run.end.failed);
  EXPECT_EQ(FirstMissing(run.lines.transcript, kWholeApplication), "") << run.lines.transcript;
  EXPECT_EQ(run.lines.pending(), 0u);
  EXPECT_EQ(run.lines.bells, 0);
  ASSERT_TRUE(run.accepted);
  EXPECT_EQ(run.accepted->mailerName, "Binkley,FrontDoor or DBridge ");
}

// The same answers give the same letter, byte for byte, whichever face took them.
TEST(PlainFace, EachFaceWritesTheSameLetterForTheSameAnswers) {
  struct Case {
    const char* name;
    Applicant applicant;
    QuestionnaireSettings settings;
    std::string internetAnswers;  // typed after the menus, at each face alike
  };
  Applicant other;
  other.systemName = "\"The Blue, Lagoon\"";
  other.sysopName = "\" Pat  Example \"";
  other.city = "San Luis Obispo";
  other.stateCode = "CA";
  other.baud = 4, other.modem = 9, other.errorCorrection = 3, other.continuousMail = 2, other.mailOnly = 2,
  other.fileRequest = 5;
  Applicant noPhone;
  noPhone.dataNumber = "";
  const Case cases[] = {
      {"the sample", {}, {}, ""},
      {"quoted answers and other menus", other, {}, ""},
      {"an Internet node with a phone", {}, {.internetNode = true}, "10.0.0.1\ny\nn\n21\nno\n3141\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceRun plain;
    RunPlain(plain, PlainPassLines(c.applicant) + c.internetAnswers + "\n\ny\n", c.settings);
    FaceRun full;
    std::string internetKeys = c.internetAnswers;
    for (char& character : internetKeys)
      if (character == '\n') character = '\r';
    // A key for each screen the full face waits at before the review: the
    // Internet node's window, the line's problems.
    RunFullScreen(full, PassKeys(c.applicant) + internetKeys + "  y\r", c.settings);
    ASSERT_FALSE(full.Letter().empty());
    EXPECT_EQ(plain.Letter(), full.Letter());
  }
  // Without a phone the dial-up menus are not asked at either face.
  FaceRun plain;
  RunPlain(plain,
           "\n\n1\nBlue Lagoon BBS\n\nPat Example\n1-217-555-0199\nSpringfield\nIL\n\n1\n1\n1\n"
           "bbs.example.org\ny\nn\nn\n2323\nn\n\ny\n",
           {.internetNode = true});
  FaceRun full;
  RunFullScreen(full, ToFormKeys() + FormKeys(noPhone) + "\r\r\r" + "bbs.example.org\ry\rn\rn\r2323\rn\r y\r",
                {.internetNode = true});
  ASSERT_FALSE(full.Letter().empty());
  EXPECT_EQ(plain.Letter(), full.Letter());
}

// Each refusal says what is wanted on a line of its own, after one bell, and
// the question is asked again.
TEST(PlainFace, RefusedAnswersSayWhatIsWantedAndAskAgain) {
  struct Case {
    const char* name;
    std::string typed;  // from the form on
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"an empty name",
       "\nBlue\n",
       {"What is The Name of Your BBS? \n\aInput is required\nWhat is The Name of Your BBS? Blue\n"}},
      {"a comma outside quotes", "Blue, Lagoon\nBlue\n", {"Blue, Lagoon\nRedo from start\nWhat is The Name"}},
      {"a phone without dashes",
       "Blue\n2175550142\n1-217-555-0142\n",
       {"? 2175550142\n\aPhone Number must be in this format 1-NNN-NNN-NNNN\n"
        "What is The Phone Number of Blue? 1-217-555-0142\n"}},
      {"the city and state on one line",
       "Blue\n1-217-555-0142\nPat\n1-217-555-0199\nSpringfield IL\nIL\nSpringfield\nIL\n",
       {"State Code? IL\n\aIt Looks Like you entered the City and State on one Line\n"
        "What is the City where the BBS Is Located? Springfield\n"}},
      {"a state of three letters",
       "Blue\n1-217-555-0142\nPat\n1-217-555-0199\nSpringfield\nILL\nIL\n",
       {"? ILL\n\aState Code must be two Characters\nWhat is the Two Letter State Code? IL\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceRun run;
    RunPlain(run, "\n\n1\n" + c.typed);
    EXPECT_EQ(FirstMissing(run.lines.transcript, c.said), "") << run.lines.transcript;
    EXPECT_EQ(run.lines.pending(), 0u);
  }
}

TEST(PlainFace, AMenuTakesANumberOrAnItemsTextAndRingsAtAnythingElse) {
  struct Case {
    std::string typed;
    int bells;
    std::string chosen;
  };
  const Case cases[] = {
      {"2\n", 0, "You chose: I have not yet read the required Documents\n"},
      {"  i need help   in finding the vexo-net.zip file \n", 0,
       "You chose: I Need Help in finding the VEXO-NET.ZIP File\n"},
      {"0\n4\n\nyes\n\x03\n2\n", 5, "You chose: I have not yet read the required Documents\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FaceRun run;
    RunPlain(run, "\n\n" + c.typed + "\n");
    EXPECT_EQ(run.lines.bells, c.bells);
    EXPECT_NE(run.lines.transcript.find(c.chosen), std::string::npos) << run.lines.transcript;
    EXPECT_FALSE(run.end.failed);
    EXPECT_TRUE(run.Letter().empty());
  }
}

TEST(PlainFace, TheReviewTakesYOrNAndSaysSoAtAnythingElse) {
  FaceRun run;
  RunPlain(run, PlainPassLines() + "yes\n\nn\n" + PlainPassLines() + "Y\n");
  const std::string& said = run.lines.transcript;
  EXPECT_EQ(FirstMissing(said, {"Correct? yes\n\aType Y or N and press Enter\nIs all of the Above Correct? \n"
                                "\aType Y or N and press Enter\nIs all of the Above Correct? n\n",
                                "VEXO-NODE v2.2\n", "Correct? Y\n", "Thats All She Wrote!"}),
            "")
      << said;
  EXPECT_FALSE(run.Letter().empty());
}

// Those the letter stays away from are told where it went, and the closing
// waits for Enter; a caller may have the letter said first, every line of it.
TEST(PlainFace, TheClosingOfThoseTheLetterStaysAwayFromSaysWhereItWentAndWaits) {
  struct Case {
    const char* name;
    Closing closing;
    std::string typed;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"an applicant over SSH",
       Closing::Remote,
       "\n",
       {"\nThats All She Wrote!\nYour application is kept here for the sysop of this system.\n",
        "Good Luck and Have Fun!\nPress Enter to go on \n"}},
      {"a door's caller who reads the letter",
       Closing::Caller,
       "1\n\n",
       {"Your application is kept here for the sysop of this BBS.\n",
        "1. Show Me My Letter\n2. Return to the BBS\n",
        "You chose: Show Me My Letter\nDear Network Cooridinator,\n",
        "Awaiting your Response,\nPat Example\n", "Press Enter to go on \n"}},
      {"a door's caller who goes back", Closing::Caller, "2\n", {"You chose: Return to the BBS\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceRun run;
    RunPlain(run, PlainPassLines() + "y\n" + c.typed, {.closing = c.closing});
    EXPECT_FALSE(run.end.failed);
    EXPECT_EQ(FirstMissing(run.lines.transcript, c.said), "") << run.lines.transcript;
    // Nothing was left to be read: the closing took what was typed, and no more.
    EXPECT_EQ(run.lines.pending(), 0u);
    EXPECT_EQ(run.lines.transcript.find("Dear Network Cooridinator") != std::string::npos,
              c.typed.starts_with("1"));
  }
}

TEST(PlainFace, TheExitScreensSayEachSystemWhole) {
  FaceRun readIt;
  RunPlain(readIt, "\n\n2\n\n");
  EXPECT_EQ(FirstMissing(
                readIt.lines.transcript,
                {"\nYou Got to Read It!\nVEXO-Net Policy and Procedures\n",
                 "Harbor Light BBS, Portland, ME, 1-207-555-0118\nNight Owl BBS, Dayton, OH, 1-937-555-0163\n"
                 "Press Enter to go on \n"}),
            "")
      << readIt.lines.transcript;
  FaceRun whereToFind;
  RunPlain(whereToFind, "\n\n3\n\n");
  EXPECT_EQ(FirstMissing(whereToFind.lines.transcript,
                         {"\nWhere to Find It?\n",
                          "Harbor Light BBS, Portland, ME, 1-207-555-0118, 1:132/100\n"
                          "Night Owl BBS, Dayton, OH, 1-937-555-0163, 1:110/200\n"}),
            "")
      << whereToFind.lines.transcript;
  EXPECT_FALSE(whereToFind.end.failed);
}

TEST(PlainFace, TheLinesProblemsAreSaidOneSentenceALine) {
  Applicant applicant;
  applicant.systemName = "\"The Blue, Lagoon\"";
  FaceRun run;
  RunPlain(run, PlainPassLines(applicant) + "\ny\n");
  EXPECT_EQ(FirstMissing(run.lines.transcript,
                         {"\nThe Line Breaks the Rules!\n\a"
                          "Your Line for the next VEXOLIST does not keep the Nodelist Rules:\n"
                          "The System Name holds a Comma, which ends a Field of the Line.\n"
                          "The Letter will hold the Line as it stands.  To change your Answers,\n"
                          "say N when asked \"Is all of the Above Correct?\"\nPress Enter to go on \n"}),
            "")
      << run.lines.transcript;
  EXPECT_FALSE(run.Letter().empty());
}

// As the full screen's waits end: quietly at a key wait, with the report in an
// answer line, the break key there, a signal as the signal.
TEST(PlainFace, EachWayOutEndsAsAtTheFullScreen) {
  using Status = TextPort::Read::Status;
  struct Case {
    const char* name;
    std::string typed;
    // After the lines, where the next would be read.
    std::optional<Status> ending;
    int endingSignal;
    int signal;
    bool failed;
    std::string said;
  };
  const Case cases[] = {
      {"the end of the input at the policy menu", "\n\n", std::nullopt, 0, 0, false, "press Enter "},
      {"the end of the input in an answer", "\n\n1\nBlue\n", std::nullopt, 0, 0, true,
       "of Blue? \nInput past end of file in module VEXONODE at address 0004:0000\n"},
      {"the interrupt in an answer", "\n\n1\n", Status::Signal, SIGINT, 0, true, "Your BBS? *Break*\n"},
      {"Ctrl+C typed in an answer", "\n\n1\nBlue\x03\n", std::nullopt, 0, 0, true,
       "Your BBS? Blue\x03\n*Break*\n"},
      {"the interrupt at a key wait", "\n", Status::Signal, SIGINT, SIGINT, false,
       "Have you done This?\nPress Enter to go on "},
      {"another signal in an answer", "\n\n1\n", Status::Signal, SIGTERM, SIGTERM, false, "Your BBS? "},
      {"a hang-up in an answer", "\n\n1\n", Status::HangUp, 0, SIGHUP, false, "Your BBS? "},
      {"a door's call over", "\n\n1\n", Status::TimeOver, 0, 0, false, "Your BBS? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceRun run;
    run.lines.Type(c.typed);
    if (c.ending) run.lines.EndBy(*c.ending, c.endingSignal);
    RunPlain(run, "");
    EXPECT_EQ(run.end.signal, c.signal);
    EXPECT_EQ(run.end.failed, c.failed);
    EXPECT_TRUE(run.lines.transcript.ends_with(c.said)) << run.lines.transcript;
    EXPECT_FALSE(run.accepted);
  }
}

TEST(PlainFace, ALetterThatCannotBeWrittenIsReportedInALine) {
  FaceRun run;
  run.files.fail.create = EACCES;
  RunPlain(run, PlainPassLines());
  EXPECT_TRUE(run.end.failed);
  EXPECT_TRUE(
      run.lines.transcript.ends_with("\nPath/File access error in module VEXONODE at address 0010:000D\n"))
      << run.lines.transcript;
}

}  // namespace
}  // namespace vexo::testing
