// The exit status of whole batch runs: 0 for the program's own ends, 1 after
// the fatal report or when the last screen could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

TEST(ExitStatus, EachEndOfABatchRunGivesItsStatus) {
  const RunDirectory directory("status");
  struct Case {
    const char* end;
    std::string keys;
    const char* screen;  // where the last screen goes
    int status;
    bool complaint;  // one line on standard error
  };
  const Case cases[] = {
      {"closing screen", PassKeys() + "y\r", "> screen.txt", 0, false},
      {"read-it screen", std::string("  \0P\r ", 6), "> screen.txt", 0, false},
      {"where-to-find screen", std::string("  \0P\0P\r ", 8), "> screen.txt", 0, false},
      {"end of input at a key wait", "", "> screen.txt", 0, false},
      {"end of input at a menu", "  ", "> screen.txt", 0, false},
      {"end of input in an answer line", ToFormKeys() + "Blue", "> screen.txt", 1, false},
      {"a fatal report", PassKeys(), "> screen.txt", 1, false},
      {"a screen for a full disk", "", "> /dev/full", 1, true},
      {"a screen with no output", "", ">&-", 1, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(directory / "VEXONODE.TXT");
    // A directory where the letter goes makes the fatal report.
    if (c.end == std::string("a fatal report")) fs::create_directory(directory / "VEXONODE.TXT");
    directory.Write("keys", c.keys);
    EXPECT_EQ(RunProgram(directory.path(), std::string("< keys ") + c.screen + " 2> errors.txt"), c.status)
        << c.end;
    const std::string errors = Slurp(directory / "errors.txt");
    if (c.complaint) {
      EXPECT_EQ(errors.rfind("vexonode: standard output: ", 0), 0u) << c.end << ": " << errors;
      EXPECT_EQ(errors.find('\n'), errors.size() - 1) << c.end << ": " << errors;
    } else {
      EXPECT_EQ(errors, "") << c.end;
    }
  }
}

}  // namespace
}  // namespace vexo::testing
