#include <gtest/gtest.h>

#include "console/FatalError.h"
#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

TEST(FatalReportLine, HasMessageModuleOfEightCharactersAndAddress) {
  EXPECT_EQ(FatalReportLine(Failure::FileNotFound, "VEXONODE", {Operation::DeleteFile, 2}),
            "File not found in module VEXONODE at address 0013:0002");
  EXPECT_EQ(FatalReportLine(Failure::IllegalFunctionCall, "SCREEN", {Operation::PlaceCursor, 0x1A2B}),
            "Illegal function call in module SCREEN   at address 0001:1A2B");
}

TEST(FileFailure, MapsTheOsErrorsToTheirMessages) {
  struct Case {
    int error;
    bool deleting;
    Failure failure;
  };
  for (const Case& c :
       {Case{ENOENT, true, Failure::FileNotFound}, Case{ENOENT, false, Failure::PathNotFound},
        Case{ENOTDIR, false, Failure::PathNotFound}, Case{EACCES, false, Failure::PathFileAccessError},
        Case{EISDIR, false, Failure::PathFileAccessError}, Case{EMFILE, false, Failure::TooManyFiles},
        Case{ENOSPC, false, Failure::DiskFull}, Case{EROFS, false, Failure::PermissionDenied},
        Case{EIO, false, Failure::DeviceIoError}, Case{EXDEV, false, Failure::UnprintableError}})
    EXPECT_EQ(FileFailure(c.error, c.deleting), c.failure) << c.error;
}

using FatalReport = ConsoleTest;

TEST_F(FatalReport, RedirectedRunShowsTheLineAfterALineEndAndEndsWithoutAKey) {
  console.PlaceCursor(10, 30);
  console.WriteText("before");
  keyboard.Type("k");
  EXPECT_TRUE(Ends([&] { console.PlaceCursor(0, 5); }));
  EXPECT_EQ(Line(11), "Illegal function call in module VEXONODE at address 0001:0005");
  EXPECT_EQ(Row(12), std::string(80, ' '));
  EXPECT_EQ(console.cursorRow(), 12);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(keyboard.pending(), 1u) << "no key is waited for";
}

TEST_F(FatalReport, InteractiveRunAsksForAKeyAfterAnEmptyLineAndDiscardsTypeAhead) {
  keyboard.redirected = false;
  display.redirected = false;
  keyboard.Type("ab");  // typed ahead: discarded
  EXPECT_TRUE(Ends([&] { console.SetColors(7, 99); }));
  EXPECT_EQ(Line(2), "Illegal function call in module VEXONODE at address 0002:0763");
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(Line(4), "Hit any key to return to system");
  EXPECT_EQ(console.cursorRow(), 5);
  EXPECT_EQ(keyboard.pending(), 0u);
}

TEST_F(FatalReport, ReportNamesTheModuleInWhichTheFailureArose) {
  const Console::ModuleScope scope(console, "SCREEN");
  EXPECT_EQ(EndingReport([&] { console.PlaceCursor(1, 90); }),
            "Illegal function call in module SCREEN   at address 0001:015A");
}

TEST_F(FatalReport, OnTheLastRowTheReportScrollsTheAreaAbove) {
  console.PlaceCursor(25, 1);
  EXPECT_TRUE(Ends([&] { console.PlaceCursor(30, 1); }));
  EXPECT_EQ(Row(23, 1, 21), "Illegal function call");
  EXPECT_EQ(console.cursorRow(), 24);
}

}  // namespace
}  // namespace vexo::testing
