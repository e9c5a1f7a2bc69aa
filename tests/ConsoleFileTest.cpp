// The console's file operations over the files in memory: what reaches the
// file and when, which end keeps it, and the report each failure gives.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <string>

#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

using Files = std::map<std::string, std::string>;

class ConsoleFiles : public ConsoleTest {};

TEST_F(ConsoleFiles, WritesExactBytesWithCrLfLineEndsAndNoFolding) {
  const std::string longLine(120, 'x');
  console.CreateTextFile("VEXONODE.TXT");
  console.WriteFileText("abc");
  console.WriteFileLine(" \xb3");
  console.WriteFileLine(longLine);
  console.CloseTextFile();
  EXPECT_EQ(files.files, (Files{{"VEXONODE.TXT", "abc \xb3\r\n" + longLine + "\r\n"}}));
  EXPECT_FALSE(files.IsOpen());
}

// Until the flush the name keeps the older letter; from then on it has all
// that was written, and what follows joins it.
TEST_F(ConsoleFiles, NothingReachesTheFileBeforeTheFlush) {
  files.files["VEXONODE.TXT"] = "an older letter";
  console.CreateTextFile("VEXONODE.TXT");
  console.WriteFileLine("new");
  EXPECT_EQ(files.files["VEXONODE.TXT"], "an older letter");
  console.FlushTextFile();
  EXPECT_EQ(files.files["VEXONODE.TXT"], "new\r\n");
  EXPECT_TRUE(files.IsOpen());
  console.WriteFileLine("more");
  EXPECT_EQ(files.files["VEXONODE.TXT"], "new\r\n");
  console.CloseTextFile();
  EXPECT_EQ(files.files["VEXONODE.TXT"], "new\r\nmore\r\n");
}

TEST_F(ConsoleFiles, CreatingAnotherFileClosesTheOneOpenWithAllWrittenToIt) {
  console.CreateTextFile("FIRST.TXT");
  console.WriteFileLine("first");
  console.CreateTextFile("SECOND.TXT");
  console.WriteFileLine("second");
  console.CloseTextFile();
  EXPECT_EQ(files.files, (Files{{"FIRST.TXT", "first\r\n"}, {"SECOND.TXT", "second\r\n"}}));
}

// The restart after "N": the name holds the older letter again, or nothing,
// and what was written since the flush is gone with the new one.
TEST_F(ConsoleFiles, WithdrawGivesTheNameBackWhatItHeldBefore) {
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "over an older letter" : "where there was none");
    files.files.clear();
    if (older) files.files["VEXONODE.TXT"] = "older";
    console.CreateTextFile("VEXONODE.TXT");
    console.WriteFileLine("new");
    console.FlushTextFile();
    console.WriteFileLine("unflushed");
    console.WithdrawTextFile();
    EXPECT_EQ(files.files, older ? (Files{{"VEXONODE.TXT", "older"}}) : Files{});
    EXPECT_FALSE(files.IsOpen());
    // A file opened afterwards gets none of the text written before.
    console.CreateTextFile("VEXONODE.TXT");
    console.CloseTextFile();
    EXPECT_EQ(files.files["VEXONODE.TXT"], "");
  }
}

// Only the program's own end writes out what is pending; every other end
// leaves the older letter, and every end closes the file.
TEST_F(ConsoleFiles, EveryEndClosesTheFileAndOnlyTheOwnEndKeepsAnUnflushedOne) {
  struct Case {
    const char* end;
    std::function<void()> run;
    bool kept;
  };
  const Case cases[] = {
      {"the own end", [&] { console.EndProgram(); }, true},
      {"a fatal report",
       [&] {
         console.Fail(Failure::DiskFull, {Operation::WriteFile, 0});
       },
       false},
      {"the break key", [&] { console.Break(); }, false},
      {"a signal at a key wait",
       [&] {
         keyboard.SignalAfterKeys(SIGTERM);
         console.WaitForKey();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    files.files["VEXONODE.TXT"] = "old";
    console.CreateTextFile("VEXONODE.TXT");
    console.WriteFileLine("new");
    EXPECT_TRUE(Ends(c.run));
    EXPECT_EQ(files.files, (Files{{"VEXONODE.TXT", c.kept ? "new\r\n" : "old"}}));
    EXPECT_FALSE(files.IsOpen());
  }
}

TEST_F(ConsoleFiles, FinishingLeavesAFlushedLetterInPlace) {
  console.CreateTextFile("VEXONODE.TXT");
  console.WriteFileLine("new");
  console.FlushTextFile();
  console.WriteFileLine("unflushed");
  EXPECT_TRUE(console.Finish());
  EXPECT_EQ(files.files, (Files{{"VEXONODE.TXT", "new\r\n"}}));
  EXPECT_FALSE(files.IsOpen());
}

// Each file operation's failure, as the OS reports it, and the report's line:
// the operation and the OS's error number in the address.
TEST_F(ConsoleFiles, FailuresGiveTheirMessages) {
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem::Failures&)> fail;
    std::function<void()> run;
    const char* report;
  };
  const auto create = [&] { console.CreateTextFile("VEXONODE.TXT"); };
  const auto flush = [&] {
    console.CreateTextFile("VEXONODE.TXT");
    console.WriteFileLine("letter");
    console.FlushTextFile();
  };
  const auto close = [&] {
    console.CreateTextFile("VEXONODE.TXT");
    console.CloseTextFile();
  };
  const auto withdraw = [&] {
    console.CreateTextFile("VEXONODE.TXT");
    console.FlushTextFile();
    console.WithdrawTextFile();
  };
  const Case cases[] = {
      {"a directory of that name", [](auto& f) { f.create = EISDIR; }, create,
       "Path/File access error in module VEXONODE at address 0010:0015"},
      {"a directory in the name missing", [](auto& f) { f.create = ENOENT; }, create,
       "Path not found in module VEXONODE at address 0010:0002"},
      {"no file handle left", [](auto& f) { f.create = EMFILE; }, create,
       "Too many files in module VEXONODE at address 0010:0018"},
      {"a full disk", [](auto& f) { f.append = ENOSPC; }, flush,
       "Disk full in module VEXONODE at address 0011:001C"},
      {"the file-size limit", [](auto& f) { f.append = EFBIG; }, flush,
       "Disk full in module VEXONODE at address 0011:001B"},
      {"the name taken by a directory meanwhile", [](auto& f) { f.commit = EISDIR; }, flush,
       "Path/File access error in module VEXONODE at address 0011:0015"},
      {"a failing disk", [](auto& f) { f.close = EIO; }, close,
       "Device I/O error in module VEXONODE at address 0012:0005"},
      {"a read-only file system", [](auto& f) { f.withdraw = EROFS; }, withdraw,
       "Permission denied in module VEXONODE at address 0013:001E"},
      {"a write without an open file", [](auto&) {}, [&] { console.WriteFileText("x"); },
       "Unprintable error in module VEXONODE at address 0011:0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.files.clear();
    files.fail = {};
    c.fail(files.fail);
    EXPECT_EQ(EndingReport(c.run), c.report);
    EXPECT_FALSE(files.IsOpen());
  }
}

// A failed flush leaves the older letter: the report's end abandons the file.
TEST_F(ConsoleFiles, AFailedFlushKeepsTheOlderLetter) {
  files.files["VEXONODE.TXT"] = "old";
  files.fail.append = ENOSPC;
  console.CreateTextFile("VEXONODE.TXT");
  console.WriteFileLine("new");
  EXPECT_TRUE(Ends([&] { console.FlushTextFile(); }));
  EXPECT_EQ(files.files, (Files{{"VEXONODE.TXT", "old"}}));
}

}  // namespace
}  // namespace vexo::testing
