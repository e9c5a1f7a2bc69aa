// The exit status of whole batch runs: 0 for the program's own ends, 1 after
// the fatal report or when the last screen could not be written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

const std::string kForm = "Blue Lagoon BBS\r1-217-555-0142\rPat Example\r1-217-555-0199\rSpringfield\rIL\r ";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ExitStatus, EachEndOfABatchRunGivesItsStatus) {
  const fs::path directory = fs::temp_directory_path() / ("vexonode-status-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  struct Case {
    const char* end;
    std::string keys;
    const char* screen;  // where the last screen goes
    int status;
    bool complaint;  // one line on standard error
  };
  const Case cases[] = {
      {"closing screen", "  \r" + kForm + "\r\r\r\r\r\ry\r", "> screen.txt", 0, false},
      {"read-it screen", std::string("  \0P\r ", 6), "> screen.txt", 0, false},
      {"where-to-find screen", std::string("  \0P\0P\r ", 8), "> screen.txt", 0, false},
      {"end of input at a key wait", "", "> screen.txt", 0, false},
      {"end of input at a menu", "  ", "> screen.txt", 0, false},
      {"end of input in an answer line", "  \rBlue", "> screen.txt", 1, false},
      {"a fatal report", "  \r" + kForm + "\r\r\r\r\r\r", "> screen.txt", 1, false},
      {"a screen for a full disk", "", "> /dev/full", 1, true},
      {"a screen with no output", "", ">&-", 1, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(directory / "VEXONODE.TXT");
    // A directory where the letter goes makes the fatal report.
    if (c.end == std::string("a fatal report")) fs::create_directory(directory / "VEXONODE.TXT");
    std::ofstream(directory / "keys", std::ios::binary) << c.keys;
    const std::string command = "cd '" + directory.string() +
                                "' && timeout 20 '" VEXONODE_BINARY "' < keys " + c.screen + " 2> errors.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.end;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.end;
    const std::string errors = Slurp(directory / "errors.txt");
    if (c.complaint) {
      EXPECT_EQ(errors.rfind("vexonode: standard output: ", 0), 0u) << c.end << ": " << errors;
      EXPECT_EQ(errors.find('\n'), errors.size() - 1) << c.end << ": " << errors;
    } else {
      EXPECT_EQ(errors, "") << c.end;
    }
  }
  fs::remove_all(directory);
}

}  // namespace
}  // namespace vexo::testing
