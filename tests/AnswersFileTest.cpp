// Answers from a file: each answer held to the checks of its question with
// the question's own messages, every problem of the file said with its line,
// the letter of a typed run, and the answers written out again to give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/AnswersFile.h"
#include "flow/ItemNamed.h"
#include "platform/charsets/TextLines.h"
#include "support/DoorCaller.h"
#include "support/KeyPresses.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo {
// A failed comparison shows the problem as it is said.
void PrintTo(const AnswerProblem& problem, std::ostream* out) {
  *out << problem.line << ": " << problem.message;
}
}  // namespace vexo

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

// The sample applicant's answers, each key once.
const std::vector<std::string> kSample = {
    "system-name = Blue Lagoon BBS",
    "data-number = 1-217-555-0142",
    "sysop-name = Pat Example",
    "voice-number = 1-217-555-0199",
    "city = Springfield",
    "state = IL",
    "baud = 3",
    "modem = 2",
    "error-correction = 1",
    "continuous-mail = 1",
    "mail-only = 1",
    "file-requests = 1",
};

std::vector<std::optional<std::string>> Lines(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// The sample's lines with the key's line replaced (removed when line is empty).
std::vector<std::string> SampleWith(std::string_view key, const std::string& line) {
  std::vector<std::string> lines;
  for (const std::string& sample : kSample) {
    if (!sample.starts_with(std::string(key) + " "))
      lines.push_back(sample);
    else if (!line.empty())
      lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(AnswersFile, TheSampleGivesTheRecordTheFormAndTheMenusFill) {
  const AnswersReading reading = ReadAnswers(Lines(kSample), {});
  ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
  const SystemDetails& details = reading.details;
  EXPECT_EQ(details.systemName, "Blue Lagoon BBS");
  EXPECT_EQ(details.stateCode, "IL");
  EXPECT_EQ(details.maxBaudRate, "2400");
  EXPECT_EQ(details.modemFlag, "V22");
  EXPECT_EQ(details.errorCorrectionFlag, "MNP");
  EXPECT_EQ(details.continuousMailFlag, "CM");
  EXPECT_EQ(details.mailOnlyFlag, "");
  EXPECT_EQ(details.fileRequestFlag, "XA");
  EXPECT_EQ(details.mailerName, "Binkley,FrontDoor or DBridge ");
}

// Each menu by its number and by its text, case and runs of blanks aside.
TEST(AnswersFile, EachMenuTakesAnItemsNumberOrItsText) {
  struct Case {
    std::string line;
    std::string SystemDetails::*field;
    std::string stored;
  };
  const Case cases[] = {
      {"baud = 6", &SystemDetails::maxBaudRate, "38400"},
      {"baud = 9600", &SystemDetails::maxBaudRate, "9600"},
      {"modem = 9", &SystemDetails::modemFlag, "V32,HST"},
      {"modem = hst usr courier hst   DUAL standard", &SystemDetails::modemFlag, "V32,HST"},
      {"error-correction = 3", &SystemDetails::errorCorrectionFlag, ""},
      {"error-correction =   None of the Above  ", &SystemDetails::errorCorrectionFlag, ""},
      {"continuous-mail = no", &SystemDetails::continuousMailFlag, ""},
      {"mail-only = Mail Only", &SystemDetails::mailOnlyFlag, "MO"},
      {"file-requests = 5", &SystemDetails::mailerName, "Opus 1.03"},
      {"file-requests = Bark file/update requests, WaZOO file requests (Dutchie)",
       &SystemDetails::fileRequestFlag, "XB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string key = c.line.substr(0, c.line.find(' '));
    const AnswersReading reading = ReadAnswers(Lines(SampleWith(key, c.line)), {});
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    EXPECT_EQ(reading.details.*c.field, c.stored);
  }
}

// Every problem at once, each with its line, those of the whole file last.
TEST(AnswersFile, EveryProblemIsSaidWithItsLine) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<AnswerProblem> problems;
    QuestionnaireSettings settings = {};
  };
  const Case cases[] = {
      {"an empty system name",
       SampleWith("system-name", "system-name ="),
       {{1, "system-name: Input is required"}}},
      {"a name of blanks in quotes",
       SampleWith("system-name", "system-name = \"   \""),
       {{1, "system-name: Input is required"}}},
      {"a phone without dashes",
       SampleWith("data-number", "data-number = 2175550142"),
       {{2, "data-number: Phone Number must be in this format 1-NNN-NNN-NNNN"}}},
      {"an empty sysop", SampleWith("sysop-name", "sysop-name ="), {{3, "sysop-name: Input is Required"}}},
      {"a two-digit area code",
       SampleWith("voice-number", "voice-number = 1-21-555-0199"),
       {{4, "voice-number: Phone Number must be in this format 1-NNN-NNN-NNNN"}}},
      {"an empty city", SampleWith("city", "city ="), {{5, "city: Input is required"}}},
      {"a state of three letters",
       SampleWith("state", "state = ILL"),
       {{6, "state: State Code must be two Characters"}}},
      {"the city and state on one line",
       SampleWith("city", "city = Springfield IL"),
       {{5, "city: It Looks Like you entered the City and State on one Line"}}},
      {"a comma outside quotes",
       SampleWith("city", "city = Springfield, IL"),
       {{5, "city: Redo from start; an answer with a comma goes in double quotes"}}},
      {"an answer line too long",
       SampleWith("sysop-name", "sysop-name = " + std::string(256, 'P')),
       {{3, "sysop-name: an answer line takes at most 255 characters"}}},
      {"a menu's item that is none",
       SampleWith("modem", "modem = 12"),
       {{8, "modem: '12' names none of its items; give a number from 1 to 11 or an item's text"}}},
      {"an unknown key, a key twice, a line without a key",
       [] {
         std::vector<std::string> lines = kSample;
         lines.insert(lines.begin() + 2, "fax = 1-217-555-0100");
         lines.push_back("city = Dayton");
         lines.push_back("just words");
         return lines;
       }(),
       {{3, "unknown key 'fax'"},
        {14, "'city' is given twice; first on line 6"},
        {15, "not a 'key = value' line"}}},
      {"a missing answer", SampleWith("state", ""), {{0, "no answer for 'state'"}}},
      {"a dial-up node's missing data number and menu: the menus are asked all the same",
       [] {
         std::vector<std::string> lines = SampleWith("data-number", "");
         std::erase(lines, "baud = 3");
         return lines;
       }(),
       {{0, "no answer for 'data-number'"}, {0, "no answer for 'baud'"}}},
      {"an Internet key without --internet",
       [] {
         std::vector<std::string> lines = kSample;
         lines.push_back("internet-host = bbs.example.org");
         return lines;
       }(),
       {{13, "'internet-host' is asked only with --internet"}}},
      {"a dial-up menu of a node without a phone",
       [] {
         std::vector<std::string> lines = SampleWith("data-number", "data-number =");
         lines.insert(lines.end(), {"internet-host = bbs.example.org", "binkp = yes", "telnet = no",
                                    "ifcico = no", "vmodem = no", "ftp = no"});
         return lines;
       }(),
       {{7, "'baud' is not asked of a node without a data number"},
        {8, "'modem' is not asked of a node without a data number"},
        {9, "'error-correction' is not asked of a node without a data number"}},
       {.internetNode = true}},
      {"refused Internet answers, and one missing",
       [] {
         std::vector<std::string> lines = kSample;
         lines.insert(lines.end(), {"internet-host = ::1", "binkp = maybe", "telnet = 0", "ifcico = 70000",
                                    "vmodem = no"});
         return lines;
       }(),
       {{13, "internet-host: Put an IPv6 Address in Brackets: [2001:db8::1]"},
        {14, "binkp: Answer Y, N or a Port Number from 1 to 65535"},
        {15, "telnet: Answer Y, N or a Port Number from 1 to 65535"},
        {16, "ifcico: Answer Y, N or a Port Number from 1 to 65535"},
        {0, "no answer for 'ftp'"}},
       {.internetNode = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAnswers(Lines(c.lines), c.settings).problems, c.problems);
  }
}

TEST(AnswersFile, CommentsBlankLinesAndQuotedAnswersAreReadAsTyped) {
  const AnswersReading reading = ReadAnswers(
      Lines({"# a comment", "", "   # another", "System-Name =  \"The Blue, Lagoon\"  ",
             "sysop-name = \" Pat \"", "data-number = 1-217-555-0142", "voice-number = 1-217-555-0199",
             "city =\tSan Luis Obispo", "state = CA", "baud = 2400", "modem = 1", "error-correction = 1",
             "continuous-mail = 1", "mail-only = 1", "file-requests = 1"}),
      {});
  ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().message;
  EXPECT_EQ(reading.details.systemName, "The Blue, Lagoon");
  EXPECT_EQ(reading.details.sysopName, " Pat ");
  EXPECT_EQ(reading.details.city, "San Luis Obispo");
}

TEST(AnswersFile, ItemsAreNamedByNumberOrFoldedText) {
  const std::vector<std::string> items = {"300", "1200", "Bark file/update requests,  WaZOO (Dutchie)"};
  struct Case {
    std::string_view answer;
    std::optional<std::size_t> index;
  };
  const Case cases[] = {{"1", 0},
                        {"3", 2},
                        {"300", 0},
                        {"1200", 1},
                        {"4", std::nullopt},
                        {"0", std::nullopt},
                        {"", std::nullopt},
                        {" BARK file/update   requests, wazoo (dutchie) ", 2},
                        {"Bark", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ItemNamed(items, c.answer), c.index) << c.answer;
}

TEST(TextLines, Utf8TextBecomesCodePage437LinesAndWhatIsNotTextIsSaid) {
  const std::vector<TextLine> lines =
      DecodeTextLines(std::string_view("\xEF\xBB\xBF"
                                       "caf\xC3\xA9\r\nplain\n\tx\xC3\n\0\n\xE2\x82\xAC\nlast",
                                       30));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].text, "caf\x82");
  EXPECT_EQ(lines[1].text, "plain");
  EXPECT_EQ(lines[2].problem, "not text: bytes that are not UTF-8");
  EXPECT_EQ(lines[3].problem, "not text: a control character");
  EXPECT_EQ(lines[4].problem, "a character code page 437 does not have (U+20AC)");
  EXPECT_EQ(lines[5].text, "last");
}

// The real program with its answers from a file, in a directory of its own.
class AnswersRun : public ::testing::Test {
 protected:
  int Run(const std::string& arguments, const std::string& redirections = "2> errors") {
    return RunProgram(directory_.path(), arguments + " " + redirections);
  }
  std::string Letter() const { return Slurp(directory_ / "VEXONODE.TXT"); }
  std::string Errors() const { return Slurp(directory_ / "errors"); }
  void Write(std::string_view name, const std::vector<std::string>& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + std::string(end);
    directory_.Write(name, text);
  }

  RunDirectory directory_{"answers"};
};

// Written through the same safe write as after "Y": the letter a typed run
// writes, and nothing printed.
TEST_F(AnswersRun, AFileOfCrLfLinesGivesTheTypedRunsLetterAndPrintsNothing) {
  Write("a.txt", kSample, "\r\n");
  EXPECT_EQ(Run("--answers=a.txt", "> out 2> errors"), 0);
  EXPECT_EQ(Letter(), LocalLetter());
  EXPECT_EQ(Slurp(directory_ / "out"), "");
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(EntryNames(directory_.path()).size(), 4u) << "a.txt, out, errors and the letter alone";
}

TEST_F(AnswersRun, ProblemsAreSaidOnStandardErrorAndNoLetterIsWritten) {
  struct Case {
    const char* name;
    std::string text;
    std::string errors;
    int status;
  };
  const std::string sample = Joined(kSample);
  const Case cases[] = {
      {"a line that is no text", "city = Caf\xC3\n" + sample, "a.txt:1: not text: bytes that are not UTF-8\n",
       1},
      {"a byte order mark", "\xEF\xBB\xBF" + sample, "", 0},
      // Read into code page 437, and held to the nodelist's 7-bit ASCII.
      {"a city in UTF-8", Joined(SampleWith("city", "city = Caf\xC3\xA9")),
       "a.txt: The City holds Characters beyond 7-bit ASCII.\n", 1},
      {"a system name with a quoted comma",
       "system-name = \"Blue, Lagoon\"\n" + sample.substr(sample.find('\n') + 1),
       "a.txt: The System Name holds a Comma, which ends a Field of the Line.\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(directory_ / "VEXONODE.TXT");
    directory_.Write("a.txt", c.text);
    EXPECT_EQ(Run("--answers=a.txt"), c.status);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_EQ(fs::exists(directory_ / "VEXONODE.TXT"), c.status == 0);
  }
  EXPECT_EQ(Run("--answers=missing.txt"), 2);
  EXPECT_EQ(Errors(), "vexonode: --answers: missing.txt: No such file or directory\n");
}

// What --dump-answers writes, --answers takes back: the same letter byte for
// byte, from a typed run at the full screen, a plain one, and a file's.
TEST_F(AnswersRun, DumpedAnswersGiveTheSameLetterAgain) {
  // Blanks that only quotes keep, which the file must quote again.
  Applicant applicant;
  applicant.systemName = "\"  Blue Lagoon  \"";
  applicant.sysopName = "\" Pat  Example \"";
  applicant.modem = 9;
  applicant.errorCorrection = 3;
  applicant.fileRequest = 2;
  struct Case {
    const char* name;
    std::string arguments;
    std::string keys;
  };
  const Case cases[] = {
      {"the full screen", "--dump-answers", PassKeys(applicant) + "y\r"},
      {"the plain face", "--plain --dump-answers", PlainPassLines(applicant) + "y\n"},
      {"an Internet node", "--internet --dump-answers",
       ToFormKeys() + FormKeys(applicant) + MenuKeys(applicant) + "[2001:db8::1]\r24555\rn\rn\ry\rn\r y\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory_.Write("keys", c.keys);
    ASSERT_EQ(
        RunProgram(directory_.path(), c.arguments + " < keys > dumped.txt 2> errors", "env LC_ALL=C.UTF-8"),
        0)
        << Errors();
    const std::string typed = Letter();
    ASSERT_FALSE(typed.empty());
    fs::remove(directory_ / "VEXONODE.TXT");
    const std::string internet = c.arguments.find("--internet") != std::string::npos ? "--internet " : "";
    ASSERT_EQ(Run(internet + "--answers=dumped.txt --dump-answers", "> again.txt 2> errors"), 0) << Errors();
    EXPECT_EQ(Letter(), typed);
    EXPECT_EQ(Slurp(directory_ / "again.txt"), Slurp(directory_ / "dumped.txt"));
    EXPECT_NE(Slurp(directory_ / "dumped.txt").find("\nsystem-name = \"  Blue Lagoon\"\n"), std::string::npos)
        << Slurp(directory_ / "dumped.txt");
  }
}

TEST_F(AnswersRun, StandardInputServesAsTheFile) {
  Write("a.txt", kSample);
  EXPECT_EQ(Run("--answers=-", "< a.txt 2> errors"), 0);
  EXPECT_EQ(Letter(), LocalLetter());
}

}  // namespace
}  // namespace vexo::testing
