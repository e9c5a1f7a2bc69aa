// The letter's bytes: code page 437 as the PC wrote them unless
// --letter-charset=utf-8, which gives the same letter with each character above
// ASCII in UTF-8, at a terminal, in batch use and as a door.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charsets/LetterBytes.h"
#include "support/DoorCaller.h"
#include "support/DoorProcess.h"
#include "support/FakePorts.h"
#include "support/KeyPresses.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

TEST(LetterBytes, CodePage437TextBecomesUtf8AndAsciiStaysAsItIs) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  // The control characters are built with an explicit length of 6, since a plain literal would end
  // at its NUL and leave that byte untested.
  const std::vector<Case> cases = {
      {"Pat Example\r\n", "Pat Example\r\n"},
      {",-1,Blue_Lagoon_BBS,Springfield_IL", ",-1,Blue_Lagoon_BBS,Springfield_IL"},
      {"Caf\x82", "Caf\xC3\xA9"},
      {"Zo\x89 M\x81ller\r\n",
       "Zo\xC3\xAB M\xC3\xBC"
       "ller\r\n"},
      {"\xA5"
       "and\xA3",
       "\xC3\x91"
       "and\xC3\xBA"},
      {"\xE1\x9B\x9C", "\xC3\x9F\xC2\xA2\xC2\xA3"},
      {"\xC9\xCD\xBB\xB0\xDB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x96\x91\xE2\x96\x88"},
      {"\xFF", "\xC2\xA0"},
      // Below 128 nothing changes, controls included: they are no glyphs in a file.
      {std::string("\x01\x07\x09\x1B\x7F\0", 6), std::string("\x01\x07\x09\x1B\x7F\0", 6)},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LetterTextAsUtf8(c.cp437), c.utf8) << c.cp437;
}

TEST(LetterBytes, OnlyUtf8WrapsTheFilesAndEveryCallReachesThem) {
  auto disk = std::make_unique<FakeFileSystem>();
  // The pointer is taken before disk is moved from. Getting the same address back shows that code
  // page 437 adds no wrapper and passes the files through.
  FileSystem* const plain = disk.get();
  EXPECT_EQ(LetterFilesIn(LetterCharset::Cp437, std::move(disk)).get(), plain);

  auto inner = std::make_unique<FakeFileSystem>();
  // The wrapper takes over inner, so this reference is the way to see what reached the files
  // underneath, and it holds only as long as utf8 lives.
  FakeFileSystem& files = *inner;
  const std::unique_ptr<FileSystem> utf8 = LetterFilesIn(LetterCharset::Utf8, std::move(inner));
  ASSERT_EQ(utf8->Create("VEXONODE.TXT"), 0);
  EXPECT_TRUE(utf8->IsOpen());
  ASSERT_EQ(utf8->Append("Caf\x82\r\n"), 0);
  ASSERT_EQ(utf8->Append("Zo\x89\r\n"), 0);
  ASSERT_EQ(utf8->Commit(), 0);
  ASSERT_EQ(utf8->Close(), 0);
  EXPECT_FALSE(utf8->IsOpen());
  // Each Append is converted by itself and the results are joined: \x82 from the first call and
  // \x89 from the second both arrive as two bytes.
  EXPECT_EQ(files.files["VEXONODE.TXT"], "Caf\xC3\xA9\r\nZo\xC3\xAB\r\n");
  // A failure of the files underneath is the wrapper's too.
  files.fail.append = 28;
  ASSERT_EQ(utf8->Create("VEXONODE.TXT"), 0);
  EXPECT_EQ(utf8->Append("x"), 28);
  EXPECT_EQ(utf8->Withdraw(), 0);
}

// An applicant whose names have letters beyond ASCII, typed as the PC's bytes.
Applicant Accented() {
  Applicant applicant;
  // The literal is split after \xA5 because a hex escape takes in every hex digit that follows,
  // and the a of "and" is one.
  applicant.systemName =
      "Caf\x82 \xA5"
      "and\xA3 BBS";
  applicant.sysopName = "Zo\x89 M\x81ller";
  return applicant;
}

// The letter with each of Accented()'s code page 437 letters in UTF-8.
std::string InUtf8(std::string letter) {
  // The pairs are applied one after another over the same text, so no UTF-8 byte on the right may
  // equal a code page 437 byte on the left of a later pair, or it would be replaced again. These
  // five keep to that; check it before adding a letter.
  const std::vector<std::pair<std::string, std::string>> letters = {{"\x82", "\xC3\xA9"},
                                                                    {"\xA5", "\xC3\x91"},
                                                                    {"\xA3", "\xC3\xBA"},
                                                                    {"\x89", "\xC3\xAB"},
                                                                    {"\x81", "\xC3\xBC"}};
  // The search goes on behind the inserted bytes: with \x89 at index 2 of "Zo\x89", the two new
  // bytes fill 2 and 3 and the next search starts at 4.
  for (const auto& [cp437, utf8] : letters)
    for (std::size_t at = letter.find(cp437); at != std::string::npos;
         at = letter.find(cp437, at + utf8.size()))
      letter.replace(at, cp437.size(), utf8);
  return letter;
}

// Letters beyond ASCII break the nodelist line's rules, which a screen says
// before the review; a key goes on from it.
std::string KeyForTheLinesRules(const Applicant& applicant) {
  const std::string names = applicant.systemName + applicant.sysopName;
  // Where char is signed, \x82 is negative and would never be above 127 without the cast. An
  // applicant with ASCII names gets no extra key, as there is no such screen to leave.
  return std::any_of(names.begin(), names.end(), [](char c) { return static_cast<unsigned char>(c) > 127; })
             ? " "
             : "";
}

// Runs the real program in a directory of its own. gtest builds a new fixture for each test, so
// runs share files only within one test.
class LetterCharsetRun : public ::testing::Test {
 protected:
  // The letter a whole batch run with these options leaves.
  std::string LetterOf(const std::string& options, const Applicant& applicant) {
    // One test calls this several times in the same directory. Without the removal, a run that
    // wrote no letter would hand back the one before it and could pass as equal.
    fs::remove(directory_ / "VEXONODE.TXT");
    directory_.Write("keys", PassKeys(applicant) + KeyForTheLinesRules(applicant) + "y\r");
    EXPECT_EQ(RunProgram(directory_.path(), options + " < keys > screen.txt 2> errors.txt"), 0)
        << Slurp(directory_ / "errors.txt");
    return Slurp(directory_ / "VEXONODE.TXT");
  }

  RunDirectory directory_{"letter-charset"};
};

TEST_F(LetterCharsetRun, Utf8GivesTheSameLetterAndTheDefaultStaysCodePage437) {
  const std::string plain = LetterOf("", Applicant{});
  // The sample applicant is all ASCII, so the three runs must agree to the byte. The fixed size
  // guards against their agreeing on an empty or cut letter.
  EXPECT_EQ(plain.size(), 736u);
  EXPECT_EQ(LetterOf("--letter-charset=cp437", Applicant{}), plain);
  EXPECT_EQ(LetterOf("--letter-charset=utf-8", Applicant{}), plain);

  const std::string cp437 = LetterOf("", Accented());
  // This has to be an ASSERT: for a letter shorter than 12 bytes, size() - 12 below would wrap
  // round and substr would throw.
  ASSERT_NE(cp437.find("        Sysop: Zo\x89 M\x81ller\r\n"), std::string::npos) << cp437;
  // The last line is 12 bytes in code page 437: ten for the name, one for each letter, and two for
  // the line's end.
  EXPECT_EQ(cp437.substr(cp437.size() - 12), "Zo\x89 M\x81ller\r\n");
  // The option is also taken with its value as a separate argument.
  EXPECT_EQ(LetterOf("--letter-charset cp437", Accented()), cp437);
  const std::string utf8 = LetterOf("--letter-charset=utf-8", Accented());
  // The expected text is made from the code page 437 run, so any difference beyond the encoding of
  // those letters fails.
  EXPECT_EQ(utf8, InUtf8(cp437));
  EXPECT_NE(utf8.find("  System Name: Caf\xC3\xA9 \xC3\x91"
                      "and\xC3\xBA BBS\r\n"),
            std::string::npos)
      << utf8;
}

TEST_F(LetterCharsetRun, ADoorsLetterTooIsUtf8WhenAsked) {
  fs::create_directories(directory_ / "letters");
  Call call;
  call.format = DropFileFormat::Door32Sys;
  directory_.Write(DropFileName(call.format), DropFileText(call));
  DoorCall door;
  door.arguments = {"--door", (directory_ / DropFileName(call.format)).string(), "--letters",
                    (directory_ / "letters").string(), "--letter-charset=utf-8"};
  door.environment = {"TERM=xterm"};
  door.line = CallerLine::Pipes;
  CallerTerminal terminal({.rows = 25, .telnet = false, .answers = false});
  door.typeAfter = "Hit Any Key to Continue";
  // These are the keys of a batch run with one more choice at the end, so both ways should leave
  // the same letter. They pass through the terminal's own encoding, as a caller's would.
  door.keys =
      terminal.Keys(AnsiBbsKeys(PassKeys(Accented()) + KeyForTheLinesRules(Accented()) + "y\r" + Choose(2)));
  const DoorEnd end = RunDoorProcess(directory_.path(), door, terminal);
  ASSERT_EQ(end.status, 0) << end.errors;
  std::vector<fs::path> letters;
  for (const auto& entry : fs::directory_iterator(directory_ / "letters")) letters.push_back(entry.path());
  // The door puts its letter in an entry of its own under letters, whose name the test does not
  // know. It is found by listing, and there must be exactly one before letters[0] is read.
  ASSERT_EQ(letters.size(), 1u);
  // The batch run writes to the run directory itself, not under letters, so it cannot disturb the
  // door's letter while giving the text to compare with.
  EXPECT_EQ(Slurp(letters[0] / "VEXONODE.TXT"), InUtf8(LetterOf("", Accented())));
}

}  // namespace
}  // namespace vexo::testing
