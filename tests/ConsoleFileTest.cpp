#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

class ConsoleFiles : public ConsoleTest {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("vexonode-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // True while this process holds the file open, as the system's table of its
  // open files shows.
  static bool IsOpenHere(const std::string& path) {
    const fs::path wanted = fs::weakly_canonical(path);
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const fs::path target = fs::read_symlink(entry.path(), error);
      if (!error && target == wanted) return true;
    }
    return false;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path directory_;
};

TEST_F(ConsoleFiles, WritesExactBytesWithCrLfLineEndsAndNoFolding) {
  const std::string path = Path("VEXONODE.TXT");
  const std::string long_line(120, 'x');
  console.CreateTextFile(path);
  console.WriteFileText("abc");
  console.WriteFileLine(" \xb3");
  console.WriteFileLine(long_line);
  console.CloseTextFile();
  EXPECT_EQ(Contents(path), "abc \xb3\r\n" + long_line + "\r\n");
}

TEST_F(ConsoleFiles, CreateEmptiesAnExistingFileAndFlushReachesTheFileWhileItStaysOpen) {
  const std::string path = Path("VEXONODE.TXT");
  std::ofstream(path) << "an older letter that is longer";
  console.CreateTextFile(path);
  console.WriteFileLine("new");
  console.FlushTextFile();
  EXPECT_TRUE(IsOpenHere(path));
  EXPECT_EQ(Contents(path), "new\r\n");
}

TEST_F(ConsoleFiles, EndingTheProgramClosesTheFile) {
  const std::string path = Path("VEXONODE.TXT");
  console.CreateTextFile(path);
  console.WriteFileLine("kept");
  EXPECT_TRUE(Ends([&] { console.EndProgram(); }));
  EXPECT_FALSE(IsOpenHere(path));
  EXPECT_EQ(Contents(path), "kept\r\n");
}

TEST_F(ConsoleFiles, DeleteRemovesTheFile) {
  const std::string path = Path("VEXONODE.TXT");
  std::ofstream(path) << "x";
  EXPECT_TRUE(Console::FileExists(path));
  console.DeleteFile(path);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(Console::FileExists(path));
}

TEST_F(ConsoleFiles, FailuresGiveTheirMessages) {
  fs::create_directory(Path("VEXONODE.TXT"));
  EXPECT_EQ(EndingReport([&] { console.CreateTextFile(Path("VEXONODE.TXT")); }),
            "Path/File access error in module VEXONODE at address 0010:0015");
  EXPECT_EQ(EndingReport([&] { console.DeleteFile(Path("VEXONODE.TXT")); }),
            "Path/File access error in module VEXONODE at address 0013:0015");
  EXPECT_TRUE(fs::is_directory(Path("VEXONODE.TXT"))) << "a directory is never deleted";
  EXPECT_EQ(EndingReport([&] { console.DeleteFile(Path("MISSING.TXT")); }),
            "File not found in module VEXONODE at address 0013:0002");
  EXPECT_EQ(EndingReport([&] { console.CreateTextFile(Path("NO-SUCH-DIR/VEXONODE.TXT")); }),
            "Path not found in module VEXONODE at address 0010:0002");
}

TEST_F(ConsoleFiles, FullDiskIsReportedWhenTheBytesAreHandedOver) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  console.CreateTextFile("/dev/full");
  console.WriteFileLine("will not fit");
  EXPECT_EQ(EndingReport([&] { console.FlushTextFile(); }),
            "Disk full in module VEXONODE at address 0011:001C");
  EXPECT_FALSE(IsOpenHere("/dev/full"));
}

}  // namespace
}  // namespace vexo::testing
