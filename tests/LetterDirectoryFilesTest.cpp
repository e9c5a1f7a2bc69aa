// The door's letters beyond the port's contract (FileSystemContractTest.cpp):
// the directory is named when the caller confirms, a name taken already, by a
// directory (an empty one too) or anything else, gives way to the next, and
// what doors that were killed left is settled by the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <set>

#include "platform/door/LetterDirectoryFiles.h"
#include "platform/files/TemporaryName.h"
#include "platform/files/WriterIdentity.h"
#include "support/ProgramRun.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

class LetterDirectories : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(letters); }

  // A whole letter written, committed and confirmed.
  int WriteLetter(LetterDirectoryFiles& files, std::string_view text) {
    if (const int error = files.Create("VEXONODE.TXT"); error != 0) return error;
    if (const int error = files.Append(text); error != 0) return error;
    if (const int error = files.Commit(); error != 0) return error;
    return files.Close();
  }
  std::set<std::string> Names() const {
    const std::vector<std::string> names = EntryNames(letters);
    return {names.begin(), names.end()};
  }

  RunDirectory directory{"letter-directory"};
  const fs::path letters = directory / "letters";
};

TEST_F(LetterDirectories, TheLetterTakesTheFirstNameOfItsSecondLeftFree) {
  LetterTime now{2024, 1, 31, 23, 5, 9};
  LetterDirectoryFiles files(letters.string(), "Pat Example", [&now] { return now; });
  ASSERT_EQ(files.Create("VEXONODE.TXT"), 0);
  ASSERT_EQ(files.Append("letter\r\n"), 0);
  ASSERT_EQ(files.Commit(), 0);
  // The review lasts into the next second, where an earlier caller's letter
  // stands, something that is no directory has the second attempt's name and
  // an empty directory the third's, which a plain rename would take over.
  now.second = 10;
  fs::create_directory(letters / "20240131-230510-Pat_Example");
  directory.Write("letters/20240131-230510-Pat_Example/VEXONODE.TXT", "earlier\r\n");
  directory.Write("letters/20240131-230510-Pat_Example-2", "not a letter");
  fs::create_directory(letters / "20240131-230510-Pat_Example-3");
  ASSERT_EQ(files.Close(), 0);

  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example-4" / "VEXONODE.TXT"), "letter\r\n");
  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example" / "VEXONODE.TXT"), "earlier\r\n");
  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example-2"), "not a letter");
  EXPECT_TRUE(fs::is_empty(letters / "20240131-230510-Pat_Example-3"));
  EXPECT_EQ(Names().size(), 4u);
}

// Someone who may write the letters directory has planted every name of the
// second: the confirmed letter takes a name of the door's own making.
TEST_F(LetterDirectories, WhenEveryNameOfTheSecondIsTakenTheLetterTakesOneOfItsOwn) {
  const LetterTime now{2024, 1, 31, 23, 5, 9};
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string name = LetterDirectoryName(now, "Pat Example", attempt);
    if (attempt % 2 == 0)
      fs::create_directory(letters / name);
    else
      directory.Write("letters/" + name, "planted");
  }
  LetterDirectoryFiles files(letters.string(), "Pat Example", [&now] { return now; });
  ASSERT_EQ(WriteLetter(files, "letter\r\n"), 0);
  EXPECT_EQ(files.Kept(), "");

  std::vector<std::string> placed;
  for (const std::string& name : Names())
    if (fs::exists(letters / name / "VEXONODE.TXT")) placed.push_back(name);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(std::regex_match(placed[0], std::regex("20240131-230509-Pat_Example-[A-Za-z0-9]{6}")))
      << placed[0];
  EXPECT_EQ(Slurp(letters / placed[0] / "VEXONODE.TXT"), "letter\r\n");
  EXPECT_EQ(Names().size(), 1001u);
}

// A door killed with its letter in a hidden directory: the next door removes
// the directory of a letter never confirmed and puts a confirmed one in place,
// named by the time it was confirmed and its caller's alias. What a door still
// running has, what is no directory of the door's and what else a directory
// holds, stay.
TEST_F(LetterDirectories, TheNextDoorSettlesWhatKilledDoorsLeft) {
  Writer ended = ThisWriter();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  ended.pid = child;
  const auto draft = [](const Writer& writer, const char* unique) {
    return TemporaryName("VEXONODE.TXT", writer, TemporaryRole::LetterDirectory, unique);
  };
  const auto side = [](const Writer& writer) {
    return TemporaryName("VEXONODE.TXT", writer, TemporaryRole::NewLetter, "s1");
  };
  // Confirmed at 2024-01-31 23:05:09 local time.
  std::tm confirmedAt{};
  confirmedAt.tm_year = 124;
  confirmedAt.tm_mon = 0;
  confirmedAt.tm_mday = 31;
  confirmedAt.tm_hour = 23;
  confirmedAt.tm_min = 5;
  confirmedAt.tm_sec = 9;
  confirmedAt.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&confirmedAt), 0}, {std::mktime(&confirmedAt), 0}};

  const std::string confirmed = draft(ended, "c1_Pat_Example");
  fs::create_directory(letters / confirmed);
  directory.Write("letters/" + confirmed + "/VEXONODE.TXT", "confirmed\r\n");
  ASSERT_EQ(::utimensat(AT_FDCWD, (letters / confirmed).c_str(), times, 0), 0);
  const std::string unconfirmed = draft(ended, "u1_Lee");
  fs::create_directory(letters / unconfirmed);
  directory.Write("letters/" + unconfirmed + "/" + side(ended), "never confirmed\r\n");
  const std::string withMore = draft(ended, "m1_Lee");
  fs::create_directory(letters / withMore);
  directory.Write("letters/" + withMore + "/" + side(ended), "never confirmed\r\n");
  directory.Write("letters/" + withMore + "/notes.txt", "the sysop's");
  const std::string running = draft(ThisWriter(), "r1_Kim");
  fs::create_directory(letters / running);
  directory.Write("letters/" + running + "/" + side(ThisWriter()), "on its way\r\n");
  const std::string aFile = draft(ended, "f1_Kim");
  directory.Write("letters/" + aFile, "a file of that name");
  const std::string aLink = draft(ended, "l1_Kim");
  fs::create_directory(directory / "elsewhere");
  directory.Write("elsewhere/VEXONODE.TXT", "not in the letters directory\r\n");
  fs::create_directory_symlink(directory / "elsewhere", letters / aLink);

  const LetterTime now{2024, 2, 1, 8, 0, 0};
  LetterDirectoryFiles files(letters.string(), "Pat Example", [&now] { return now; });
  ASSERT_EQ(WriteLetter(files, "new\r\n"), 0);

  EXPECT_EQ(Names(), (std::set<std::string>{"20240131-230509-Pat_Example", "20240201-080000-Pat_Example",
                                            withMore, running, aFile, aLink}));
  EXPECT_EQ(Slurp(letters / "20240131-230509-Pat_Example" / "VEXONODE.TXT"), "confirmed\r\n");
  EXPECT_EQ(Slurp(letters / "20240201-080000-Pat_Example" / "VEXONODE.TXT"), "new\r\n");
  EXPECT_EQ(EntryNames(letters / withMore), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(EntryNames(letters / running), std::vector<std::string>{side(ThisWriter())});
  EXPECT_EQ(Slurp(directory / "elsewhere" / "VEXONODE.TXT"), "not in the letters directory\r\n");
}

}  // namespace
}  // namespace vexo::testing
