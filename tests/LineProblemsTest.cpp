// What the check finds in the line is said before the letter is written, in a
// window of its own, and the letter then carries the line as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flow/Questionnaire.h"
#include "output/ApplicationLetter.h"
#include "support/ConsoleFixture.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

// Judges a run by what it leaves behind: the screen as it stood when the keys ran out, the bell
// count and the files. Each RunUntilKeysEnd starts the questionnaire afresh, so a test gets
// further by typing all the keys again with a few more.
class LineProblems : public ConsoleTest {
 protected:
  void RunUntilKeysEnd(const std::string& keys) {
    console.ClearScreen();
    keyboard.Type(keys);
    EXPECT_TRUE(Ends([&] { RunQuestionnaire(console); }));
  }
  // Finds the line by its start, an empty first field and -1, and drops its last character, the
  // carriage return that getline leaves in front of the line feed. A letter without such a line
  // gives "(none)".
  std::string NodelistLine() {
    std::istringstream letter(files.files[kLetterFileName]);
    for (std::string line; std::getline(letter, line);)
      if (line.starts_with(",-1,")) return line.substr(0, line.size() - 1);
    return "(none)";
  }
  bool LetterWritten() const { return files.files.contains(kLetterFileName); }
  // The text of a row of the window, from column 8, without its trailing blanks.
  std::string Text(int row) const {
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the text comes out
    // empty.
    const std::string text = Row(row, 8, 79);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(LineProblems, AQuotedCommaIsSaidBeforeTheLetterAndKeptInTheLine) {
  Applicant applicant;
  applicant.systemName = "\"The Blue, Lagoon\"";
  // Counted before the run, so that the window is seen to ring just once.
  const int bells = display.bells;
  RunUntilKeysEnd(PassKeys(applicant));
  EXPECT_EQ(Row(5, 1, 30), "╔╡ The Line Breaks the Rules! ");
  EXPECT_EQ(Line(9), "║      ■ The System Name holds a Comma, which ends a Field of the Line.        ║");
  EXPECT_EQ(Text(10), "");
  EXPECT_EQ(Text(20), "                    Hit Any Key to Continue");
  EXPECT_EQ(display.bells, bells + 1);
  EXPECT_FALSE(LetterWritten()) << "not before the key";

  RunUntilKeysEnd(PassKeys(applicant) + " ");
  EXPECT_EQ(Row(16, 8, 35), "Is all of the Above Correct?");
  // The quotes round the answer are gone but its comma stays, so the name takes up two fields
  // here.
  EXPECT_EQ(NodelistLine(),
            ",-1,The_Blue,_Lagoon,Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP");
}

TEST_F(LineProblems, ALineOverItsLengthIsSaidNotCutAndNAtTheReviewStartsAgain) {
  Applicant applicant;
  // 4 characters for ",-1,", 100 for the name and 61 for the rest make 165, 8 over the limit.
  applicant.systemName = std::string(100, 'N');
  RunUntilKeysEnd(PassKeys(applicant) + " " + "n\r");
  EXPECT_EQ(NodelistLine(), "(none)") << "the letter withdrawn";
  EXPECT_EQ(Row(5, 8, 22), "╡ What it Does?");

  RunUntilKeysEnd(PassKeys(applicant));
  EXPECT_EQ(Text(9), "■ The Line is 165 Characters long; a Nodelist takes at most 157.");
  RunUntilKeysEnd(PassKeys(applicant) + " ");
  EXPECT_EQ(NodelistLine(),
            ",-1," + std::string(100, 'N') + ",Springfield_IL,Pat_Example,1-217-555-0142,2400,XA,CM,V22,MNP");
}

TEST_F(LineProblems, MoreProblemsThanTheWindowHoldsAreSaidPageByPage) {
  Applicant applicant;
  // Nine problems for a window of eight rows. They are listed in the order of the line's fields,
  // not of these assignments, so the Data Number's comes last and falls on the second page. The
  // sysop's name has 44 characters without its quotes.
  applicant.systemName = "\"B\x82, B\"";
  applicant.dataNumber = "1-ABC-DEF-GHIJ";
  applicant.sysopName = "\"P\x82, " + std::string(40, 'x') + "\"";
  applicant.city = "\"Z\x81rich, Z\"";
  applicant.stateCode = "\"Z,\"";
  RunUntilKeysEnd(PassKeys(applicant));
  const std::vector<std::string> firstPage = {
      "■ The System Name holds a Comma, which ends a Field of the Line.",
      "■ The System Name holds Characters beyond 7-bit ASCII.",
      "■ The City holds a Comma, which ends a Field of the Line.",
      "■ The City holds Characters beyond 7-bit ASCII.",
      "■ The State Code holds a Comma, which ends a Field of the Line.",
      "■ The Sysops Name holds a Comma, which ends a Field of the Line.",
      "■ The Sysops Name holds Characters beyond 7-bit ASCII.",
      "■ The Sysops Name is over the 36 Characters a Nodelist takes.",
  };
  for (int row = 9; row <= 16; ++row) EXPECT_EQ(Text(row), firstPage[static_cast<std::size_t>(row - 9)]);
  EXPECT_EQ(Text(20), "                    Hit Any Key to See More");
  RunUntilKeysEnd(PassKeys(applicant) + " ");
  EXPECT_EQ(Text(9), "■ The Data Number may hold only Digits and Dashes, as in 1-217-555-0142.");
  for (int row = 10; row <= 16; ++row) EXPECT_EQ(Text(row), "") << "the first page's rows are gone";
  EXPECT_EQ(Text(20), "                    Hit Any Key to Continue");
  EXPECT_FALSE(LetterWritten());
  // One key per page: the second one leaves the last page, and only then is the letter written.
  RunUntilKeysEnd(PassKeys(applicant) + "  ");
  EXPECT_TRUE(LetterWritten());
}

}  // namespace
}  // namespace vexo::testing
