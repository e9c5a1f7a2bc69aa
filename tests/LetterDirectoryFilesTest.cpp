// The door's letters beyond the port's contract (FileSystemContractTest.cpp):
// the directory is named when the caller confirms, and a name of that second
// taken already, by a directory or anything else, gives way to the next.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/door/LetterDirectoryFiles.h"
#include "support/ProgramRun.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

TEST(LetterDirectoryFiles, TheLetterTakesTheFirstNameOfItsSecondLeftFree) {
  RunDirectory directory("letter-directory");
  const fs::path letters = directory / "letters";
  fs::create_directory(letters);
  LetterTime now{2024, 1, 31, 23, 5, 9};
  LetterDirectoryFiles files(letters.string(), "Pat Example", [&now] { return now; });
  ASSERT_EQ(files.Create("VEXONODE.TXT"), 0);
  ASSERT_EQ(files.Append("letter\r\n"), 0);
  ASSERT_EQ(files.Commit(), 0);
  // The review lasts into the next second, where an earlier caller's letter
  // stands, and something that is no directory has the second attempt's name.
  now.second = 10;
  fs::create_directory(letters / "20240131-230510-Pat_Example");
  directory.Write("letters/20240131-230510-Pat_Example/VEXONODE.TXT", "earlier\r\n");
  directory.Write("letters/20240131-230510-Pat_Example-2", "not a letter");
  ASSERT_EQ(files.Close(), 0);

  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example-3" / "VEXONODE.TXT"), "letter\r\n");
  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example" / "VEXONODE.TXT"), "earlier\r\n");
  EXPECT_EQ(Slurp(letters / "20240131-230510-Pat_Example-2"), "not a letter");
  EXPECT_EQ(std::distance(fs::directory_iterator(letters), {}), 3);
}

}  // namespace
}  // namespace vexo::testing
