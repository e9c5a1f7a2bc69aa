// The questionnaire of a node reached over the Internet on the console model:
// the form without a data number, the dial-up menus left out, the host and the
// services asked and refused in the form's way, the review and the letter.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flow/Questionnaire.h"
#include "output/ApplicationLetter.h"
#include "support/ConsoleFixture.h"
#include "support/KeyPresses.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

// Only the data number differs from the default applicant; being empty, it makes the form skip the
// dial-up menus.
Applicant WithoutPhone() {
  Applicant applicant;
  applicant.dataNumber = "";
  return applicant;
}

// A valid host name of as many characters as a line can hold, and more.
std::string LongestHost(std::size_t more = 0) {
  // The parts add up to kLongestHost: 63, a dot, kLongestHost - 68 and the four characters of
  // ".org". At 118 the second label has 50 characters, so one more still makes a valid name, and
  // only its length can be the reason for refusing it.
  return std::string(63, 'a') + "." + std::string(kLongestHost - 68 + more, 'b') + ".org";
}

// Continuous mail, a BBS, Bark and WaZOO requests: the menus a node without a phone is asked.
const std::string kInternetMenus = "\r\r\r";
// Must stay below kInternetMenus: strings at namespace scope in one source file are built in the
// order they are defined.
const std::string kToInternetForm = ToFormKeys() + FormKeys(WithoutPhone()) + kInternetMenus;
// bbs.example.org, binkp on its port, telnet on 2323, nothing else; then the key that leaves the window.
const std::string kInternetAnswers = "bbs.example.org\ry\rn\rn\r2323\rn\r ";

class InternetForm : public ConsoleTest {
 protected:
  // Runs the Internet node's questionnaire until the keys are used up.
  void RunUntilKeysEnd(const std::string& keys) {
    // A test may run the questionnaire several times; without this, text left by an earlier run
    // could satisfy a check on the next.
    console.ClearScreen();
    keyboard.Type(keys);
    EXPECT_TRUE(Ends([&] { RunQuestionnaireWith(console, {.internetNode = true}); }));
  }
  // Looks at one row at a time, so a text that wraps onto the next row is not found.
  bool ScreenShows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> LetterLines() {
    std::vector<std::string> lines;
    std::istringstream letter(files.files[kLetterFileName]);
    // getline takes off the newline, and substr drops the one character before it, the carriage
    // return of the line's ending.
    for (std::string line; std::getline(letter, line);) lines.push_back(line.substr(0, line.size() - 1));
    return lines;
  }
};

TEST_F(InternetForm, RefusedHostsAndAnswersBeepAndSayWhyOnTheMessageRow) {
  struct Case {
    std::string keys;  // from the start of the window
    const char* message;
    int column;
  };
  // The answers after the host go to binkp, ifcico, ftp, telnet and vmodem in that order, so the
  // last case reaches vmodem with -23. A port with a leading zero is refused even where its value,
  // 24554, would be in range.
  const Case cases[] = {
      {"\r", "Input is required", 26},
      {"2001:db8::1\r", "Put an IPv6 Address in Brackets: [2001:db8::1]", 17},
      {"localhost\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {"bbs_1.example.org\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {"bbs.example.org:24554\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {"256.1.1.1\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {"[fe80::1%eth0]\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {"\"bbs.example .org\"\r", "Type a Host Name, an IPv4 or an [IPv6] Address", 17},
      {LongestHost(1) + "\r", "A Host Name of over 118 Characters does not fit the Line", 12},
      {"bbs.example.org\r\r", "Input is required", 26},
      {"bbs.example.org\r0\r", "Answer Y, N or a Port Number from 1 to 65535", 18},
      {"bbs.example.org\r65536\r", "Answer Y, N or a Port Number from 1 to 65535", 18},
      {"bbs.example.org\r024554\r", "Answer Y, N or a Port Number from 1 to 65535", 18},
      {"bbs.example.org\ry\rmaybe\r", "Answer Y, N or a Port Number from 1 to 65535", 18},
      {"bbs.example.org\ry\rn\rn\rn\r-23\r", "Answer Y, N or a Port Number from 1 to 65535", 18},
  };
  for (const Case& c : cases) {
    // The display counts on from case to case, so each case is measured against the count before
    // its own run.
    const int bells = display.bells;
    RunUntilKeysEnd(kToInternetForm + c.keys);
    // Both columns are inclusive: 17 characters from column 26 end at column 42. The messages are
    // plain ASCII, so their byte count is also their width.
    EXPECT_EQ(Row(20, c.column, c.column + static_cast<int>(std::string(c.message).size()) - 1), c.message)
        << c.keys;
    EXPECT_EQ(display.bells, bells + 1) << c.keys;
  }
}

TEST_F(InternetForm, AcceptedAnswersGoOnAndTheRefusalIsGoneOnceAnswered) {
  struct Case {
    std::string host;
    std::string services;
  };
  // Yes and no are taken as a letter or a word, in either case, and the ports include both ends of
  // the range, 1 and 65535.
  for (const Case& c :
       {Case{LongestHost(), "y\rn\rn\rn\r3141\r"}, Case{"[2001:db8::1]", "Y\rNO\rno\rYes\r1\r"},
        Case{"203.0.113.7", "65535\rn\r21\rn\rn\r"}}) {
    // "localhost" accounts for the one beep expected below; the accepted answers must add none.
    const int bells = display.bells;
    RunUntilKeysEnd(kToInternetForm + "localhost\r" + c.host + "\r" + c.services);
    EXPECT_EQ(Line(20), "     ║               Hit Any Key to Continue the Program               ║") << c.host;
    EXPECT_EQ(display.bells, bells + 1) << c.host;
  }
}

TEST_F(InternetForm, WithoutAPhoneTheDialUpMenusAreLeftOutAndWithOneTheyAreAsked) {
  // The keys stop right after the form, which leaves the first menu asked on the screen.
  RunUntilKeysEnd(ToFormKeys() + FormKeys(WithoutPhone()));
  EXPECT_TRUE(ScreenShows("Continuous Mail?"));
  EXPECT_FALSE(ScreenShows("Maximum Baud Rate?"));
  EXPECT_EQ(Row(6, 27, 66), "╔╡Continuous Mail?╞════════════════════╗") << "in its window and shadow as ever";
  EXPECT_EQ(Row(7, 67, 68), "██");

  // The same stop with a phone number shows the baud rate menu instead. Once the menus are
  // answered too, the Internet window follows, so a phone does not exclude a host.
  RunUntilKeysEnd(ToFormKeys() + FormKeys());
  EXPECT_TRUE(ScreenShows("Maximum Baud Rate?"));
  RunUntilKeysEnd(ToFormKeys() + FormKeys() + MenuKeys());
  EXPECT_TRUE(ScreenShows("Where on the Internet?"));
}

TEST_F(InternetForm, TheDataNumberMayBeLeftEmptyButNotMistyped) {
  // Stopping after the BBS name shows the hint for the data number. A partial number is then
  // refused with the format, while Enter alone goes on to the sysop's name and clears the message
  // row.
  RunUntilKeysEnd(ToFormKeys() + "Blue Lagoon BBS\r");
  EXPECT_EQ(Line(20), "     ║              Internet Only?  Leave the Number Empty             ║");
  RunUntilKeysEnd(ToFormKeys() + "Blue Lagoon BBS\r217-555\r");
  EXPECT_EQ(Row(20, 16, 65), "Phone Number must be in this format 1-NNN-NNN-NNNN");
  RunUntilKeysEnd(ToFormKeys() + "Blue Lagoon BBS\r\r");
  EXPECT_TRUE(ScreenShows("What is The Sysops Name?"));
  EXPECT_EQ(Line(20), "     ║                                                                 ║");
}

TEST_F(InternetForm, TheReviewAndTheLetterSayTheHostAndTheServices) {
  // The last key, a space, leaves the Internet window, so the run ends on the review.
  RunUntilKeysEnd(kToInternetForm + kInternetAnswers);
  EXPECT_EQ(Line(10), "║        Data Number: -Unpublished-                                            ║");
  // The baud rate was not asked, yet the review and the letter both give 300.
  EXPECT_EQ(Line(13), "║      Max Baud Rate: 300                                                      ║");
  EXPECT_EQ(Line(15), "║      Internet Host: bbs.example.org                                          ║");
  EXPECT_EQ(Line(16), "║           Services: binkp on Port 24554, telnet on Port 2323                 ║");
  EXPECT_EQ(Row(18, 8, 35), "Is all of the Above Correct?");

  const std::vector<std::string> lines = LetterLines();
  // Stops the test before the fixed indexes below could reach past the end of a short letter.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[10], "  Data Number: -Unpublished-");
  EXPECT_EQ(lines[13], "Max Baud Rate: 300");
  EXPECT_EQ(lines[15], "Internet Host: bbs.example.org");
  EXPECT_EQ(lines[16], "     Services: binkp on Port 24554, telnet on Port 2323");
  EXPECT_EQ(lines[17], " ");
  // A service on its usual port is written as its flag alone, one on another port with the number
  // after it: binkp on 24554 gives IBN, telnet on 2323 gives ITN:2323. The refused services leave
  // no flag, and without a phone there are no V22 and MNP.
  EXPECT_EQ(lines[20],
            ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,-Unpublished-,300,XA,CM,INA:bbs.example.org,IBN,"
            "ITN:2323");
  EXPECT_EQ(lines[23], "Pat Example");
}

TEST_F(InternetForm, ManyServicesOnOtherPortsTakeTwoRowsOfTheReview) {
  RunUntilKeysEnd(ToFormKeys() + FormKeys() + MenuKeys() +
                  "[2001:db8::1]\r24555\r60177\r2121\r2323\r3142\r ");
  // The services fill rows 16 to 18, broken after a comma and aligned under the first, which moves
  // the question from row 18 to row 20.
  EXPECT_EQ(Line(15), "║      Internet Host: [2001:db8::1]                                            ║");
  EXPECT_EQ(Line(16), "║           Services: binkp on Port 24555, ifcico on Port 60177,               ║");
  EXPECT_EQ(Line(17), "║                     ftp on Port 2121, telnet on Port 2323,                   ║");
  EXPECT_EQ(Line(18), "║                     vmodem on Port 3142                                      ║");
  EXPECT_EQ(Row(20, 8, 35), "Is all of the Above Correct?");
  const std::vector<std::string> lines = LetterLines();
  // The letter has as many lines as with two services, so the longer list does not shift the entry
  // at index 20.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(
      lines[20],
      ",-1,Blue_Lagoon_BBS,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP,INA:[2001:db8::1],"
      "IBN:24555,IFC:60177,IFT:2121,ITN:2323,IVM:3142");
}

}  // namespace
}  // namespace vexo::testing
