// The FileSystem port's contract (console/FileSystem.h), run over every form of
// it: the disk's, a door's letter directory and the tests' files in memory. A
// form tells only where its names are and when it places a file; what each
// call means for the name is the same for all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/door/LetterDirectoryFiles.h"
#include "platform/files/DiskFileSystem.h"
#include "platform/files/TemporaryName.h"
#include "platform/files/WriterIdentity.h"
#include "support/FakePorts.h"
#include "support/ProgramRun.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

// Every letter a reader finds, by its path, with its content.
using Letters = std::map<std::string, std::string>;

// One form of the port and the place it keeps its files in.
class FileHome {
 public:
  virtual ~FileHome() = default;
  virtual FileSystem& files() = 0;
  // What the console gives Create.
  virtual std::string Name() const = 0;
  // True where the first Commit places the file, false where Close does.
  virtual bool PlacesAtCommit() const = 0;
  virtual Letters Shown() const = 0;
  // A letter there before the test's: under the name, or an earlier caller's.
  virtual void PutOlder(const std::string& content) = 0;
  // The letters once the test's file is placed, `before` being those until then.
  virtual Letters Placed(Letters before, const std::string& content) const = 0;
  // What the form would leave behind by mistake: a side file, a directory
  // left empty, a descriptor still open.
  virtual std::vector<std::string> Leftovers() const = 0;
  // Something in the way, so that the next Create fails.
  virtual void RefuseCreate() = 0;
  // Something in the way of the file that is open, so that placing it fails.
  virtual void SpoilPlacement() = 0;
  // What a run killed before it placed its file leaves, as the writer `killed`.
  virtual void LeaveAsKilled(const Writer& killed) = 0;
};

// A writer whose process has provably ended: this process's pid, taken over
// since (a later start), or a child's that has been waited for.
Writer EndedWriter() {
  Writer ended = ThisWriter();
  if (ended.started != 0) {
    ended.started += 1;
    return ended;
  }
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  ended.pid = child;
  return ended;
}

bool Hidden(const fs::path& path) { return path.filename().string().starts_with("."); }

// Descriptors of this process open on anything under the directory.
std::vector<std::string> OpenUnder(const fs::path& directory) {
  std::vector<std::string> open;
  const std::string prefix = fs::weakly_canonical(directory).string() + "/";
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (!error && target.starts_with(prefix)) open.push_back("open: " + target);
  }
  return open;
}

class DiskHome final : public FileHome {
 public:
  FileSystem& files() override { return files_; }
  std::string Name() const override { return (directory_ / "VEXONODE.TXT").string(); }
  bool PlacesAtCommit() const override { return true; }
  Letters Shown() const override {
    Letters letters;
    for (const auto& entry : fs::directory_iterator(directory_.path()))
      if (entry.is_regular_file() && !Hidden(entry.path()))
        letters[entry.path().filename()] = Slurp(entry.path());
    return letters;
  }
  void PutOlder(const std::string& content) override { directory_.Write("VEXONODE.TXT", content); }
  Letters Placed(Letters before, const std::string& content) const override {
    before["VEXONODE.TXT"] = content;
    return before;
  }
  std::vector<std::string> Leftovers() const override {
    std::vector<std::string> left = OpenUnder(directory_.path());
    for (const auto& entry : fs::directory_iterator(directory_.path()))
      if (Hidden(entry.path())) left.push_back(entry.path().filename());
    return left;
  }
  void RefuseCreate() override { fs::create_directory(Name()); }
  // A directory that takes the name meanwhile, which no rename replaces, root's neither.
  void SpoilPlacement() override {
    fs::remove(Name());
    fs::create_directory(Name());
  }
  void LeaveAsKilled(const Writer& killed) override {
    directory_.Write(TemporaryName("VEXONODE.TXT", killed, TemporaryRole::NewLetter, "k1"), "half a le");
  }

 private:
  RunDirectory directory_{"contract-disk"};
  DiskFileSystem files_;
};

class LetterDirectoryHome final : public FileHome {
 public:
  LetterDirectoryHome() { fs::create_directory(Sysops()); }
  FileSystem& files() override { return files_; }
  std::string Name() const override { return "VEXONODE.TXT"; }
  bool PlacesAtCommit() const override { return false; }
  Letters Shown() const override {
    Letters letters;
    if (!fs::exists(Sysops())) return letters;
    for (const auto& directory : fs::directory_iterator(Sysops())) {
      if (!directory.is_directory() || Hidden(directory.path())) continue;
      for (const auto& entry : fs::directory_iterator(directory.path()))
        letters[directory.path().filename().string() + "/" + entry.path().filename().string()] =
            Slurp(entry.path());
    }
    return letters;
  }
  // An earlier caller's, of the same second.
  void PutOlder(const std::string& content) override {
    fs::create_directory(Sysops() / Directory(1));
    directory_.Write("letters/" + Directory(1) + "/VEXONODE.TXT", content);
  }
  Letters Placed(Letters before, const std::string& content) const override {
    int attempt = 1;
    while (before.contains(Directory(attempt) + "/VEXONODE.TXT")) ++attempt;
    before[Directory(attempt) + "/VEXONODE.TXT"] = content;
    return before;
  }
  std::vector<std::string> Leftovers() const override {
    std::vector<std::string> left = OpenUnder(Sysops());
    if (!fs::exists(Sysops())) return left;
    for (const auto& entry : fs::directory_iterator(Sysops()))
      if (Hidden(entry.path()) || (entry.is_directory() && fs::is_empty(entry.path())))
        left.push_back(entry.path().filename());
    return left;
  }
  void RefuseCreate() override { fs::remove_all(Sysops()); }
  // The hidden letter removed under the door's feet (a sysop's clean-up), so
  // that its rename into its directory fails, root's too.
  void SpoilPlacement() override {
    for (const auto& entry : fs::directory_iterator(Sysops()))
      if (Hidden(entry.path())) fs::remove_all(entry.path());
  }
  // Its hidden directory, the letter in it not yet confirmed, and one of an
  // older door: the hidden letter beside the directories.
  void LeaveAsKilled(const Writer& killed) override {
    const std::string draft = TemporaryName("VEXONODE.TXT", killed, TemporaryRole::LetterDirectory, "k1_Pat");
    fs::create_directory(Sysops() / draft);
    directory_.Write(
        "letters/" + draft + "/" + TemporaryName("VEXONODE.TXT", killed, TemporaryRole::NewLetter, "k2"),
        "a whole letter the caller never confirmed\r\n");
    directory_.Write("letters/" + TemporaryName("VEXONODE.TXT", killed, TemporaryRole::NewLetter, "k3"),
                     "half");
  }

 private:
  static constexpr LetterTime kWhen{2024, 1, 31, 23, 5, 9};
  static std::string Directory(int attempt) { return LetterDirectoryName(kWhen, "Pat Example", attempt); }
  // The sysop's letters directory.
  fs::path Sysops() const { return directory_ / "letters"; }

  RunDirectory directory_{"contract-letters"};
  LetterDirectoryFiles files_{Sysops().string(), "Pat Example", [] { return kWhen; }};
};

class MemoryHome final : public FileHome {
 public:
  FileSystem& files() override { return files_; }
  std::string Name() const override { return "VEXONODE.TXT"; }
  bool PlacesAtCommit() const override { return true; }
  Letters Shown() const override { return files_.files; }
  void PutOlder(const std::string& content) override { files_.files[Name()] = content; }
  Letters Placed(Letters before, const std::string& content) const override {
    before[Name()] = content;
    return before;
  }
  std::vector<std::string> Leftovers() const override { return {}; }
  void RefuseCreate() override { files_.fail.create = EISDIR; }
  void SpoilPlacement() override { files_.fail.commit = EISDIR; }
  // Nothing outlives the process.
  void LeaveAsKilled(const Writer&) override {}

 private:
  FakeFileSystem files_;
};

struct Form {
  const char* name;
  std::function<std::unique_ptr<FileHome>()> make;
};
void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class FileSystemContract : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override { home_ = GetParam().make(); }
  void TearDown() override { files().Abandon(); }

  FileSystem& files() { return home_->files(); }
  FileHome& home() { return *home_; }

  std::unique_ptr<FileHome> home_;
};

using Nothing = std::vector<std::string>;

TEST_P(FileSystemContract, TheNameShowsNoPartOfTheFileUntilItIsPlacedAndThenAllOfIt) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "with an older letter" : "with none");
    if (older) home().PutOlder("an older letter that is longer\r\n");
    const Letters before = home().Shown();
    ASSERT_EQ(files().Create(home().Name()), 0);
    EXPECT_TRUE(files().IsOpen());
    ASSERT_EQ(files().Append("new \xb3\r\n"), 0);
    EXPECT_EQ(home().Shown(), before);
    ASSERT_EQ(files().Commit(), 0);
    EXPECT_EQ(home().Shown(), home().PlacesAtCommit() ? home().Placed(before, "new \xb3\r\n") : before);
    // Still open: what follows joins it.
    EXPECT_TRUE(files().IsOpen());
    ASSERT_EQ(files().Append("more\r\n"), 0);
    ASSERT_EQ(files().Commit(), 0);
    ASSERT_EQ(files().Close(), 0);
    EXPECT_FALSE(files().IsOpen());
    EXPECT_EQ(home().Shown(), home().Placed(before, "new \xb3\r\nmore\r\n"));
    EXPECT_EQ(home().Leftovers(), Nothing{});
  }
}

// Close keeps a committed file, Withdraw never keeps one, Abandon keeps one
// only once it is placed; every end closes and leaves nothing beside.
TEST_P(FileSystemContract, EachEndLeavesTheNameAsThePortSays) {
  enum class End { Close, Withdraw, Abandon };
  constexpr const char* kEnds[] = {"Close", "Withdraw", "Abandon"};
  for (const bool older : {false, true})
    for (const End end : {End::Close, End::Withdraw, End::Abandon})
      for (const bool committed : {false, true}) {
        SCOPED_TRACE(std::string(kEnds[static_cast<int>(end)]) + (committed ? " after" : " before") +
                     " the commit" + (older ? ", with an older letter" : ""));
        home_.reset();
        home_ = GetParam().make();
        if (older) home().PutOlder("older\r\n");
        const Letters before = home().Shown();
        ASSERT_EQ(files().Create(home().Name()), 0);
        ASSERT_EQ(files().Append("new\r\n"), 0);
        if (committed) {
          ASSERT_EQ(files().Commit(), 0);
        }
        bool kept = false;
        switch (end) {
          case End::Close:
            EXPECT_EQ(files().Close(), 0);
            kept = committed;
            break;
          case End::Withdraw: EXPECT_EQ(files().Withdraw(), 0); break;
          case End::Abandon:
            files().Abandon();
            kept = committed && home().PlacesAtCommit();
            break;
        }
        EXPECT_FALSE(files().IsOpen());
        EXPECT_EQ(home().Shown(), kept ? home().Placed(before, "new\r\n") : before);
        EXPECT_EQ(home().Leftovers(), Nothing{});
      }
}

TEST_P(FileSystemContract, ACreateWhileAFileIsOpenAbandonsThatOne) {
  const Letters before = home().Shown();
  ASSERT_EQ(files().Create(home().Name()), 0);
  ASSERT_EQ(files().Append("first\r\n"), 0);
  ASSERT_EQ(files().Commit(), 0);
  ASSERT_EQ(files().Create(home().Name()), 0);
  ASSERT_EQ(files().Append("second\r\n"), 0);
  ASSERT_EQ(files().Commit(), 0);
  ASSERT_EQ(files().Close(), 0);
  EXPECT_EQ(home().Shown(), home().Placed(before, "second\r\n"));
  EXPECT_EQ(home().Leftovers(), Nothing{});
}

TEST_P(FileSystemContract, ARefusedCreateLeavesNothingAndNothingOpen) {
  home().RefuseCreate();
  const Letters before = home().Shown();
  EXPECT_NE(files().Create(home().Name()), 0);
  EXPECT_FALSE(files().IsOpen());
  EXPECT_NE(files().Append("letter\r\n"), 0);
  EXPECT_NE(files().Commit(), 0);
  EXPECT_EQ(home().Shown(), before);
  EXPECT_EQ(home().Leftovers(), Nothing{});
}

// The call that places the file reports the failure; abandoned then, as the
// console's fatal report does, the file goes and the name is as it was.
TEST_P(FileSystemContract, AFailedPlacementIsReportedAndLeavesTheNameAsItWas) {
  const Letters before = home().Shown();
  ASSERT_EQ(files().Create(home().Name()), 0);
  ASSERT_EQ(files().Append("letter\r\n"), 0);
  home().SpoilPlacement();
  int error = files().Commit();
  if (!home().PlacesAtCommit()) {
    EXPECT_EQ(error, 0);
    error = files().Close();
  }
  EXPECT_NE(error, 0);
  files().Abandon();
  EXPECT_FALSE(files().IsOpen());
  EXPECT_EQ(home().Shown(), before);
  EXPECT_EQ(home().Leftovers(), Nothing{});
}

// A run killed before its file was placed leaves its side files; the next
// Create removes them, and only the new file is ever shown.
TEST_P(FileSystemContract, TheNextCreateRemovesWhatAKilledRunLeft) {
  home().LeaveAsKilled(EndedWriter());
  const Letters before = home().Shown();
  ASSERT_EQ(files().Create(home().Name()), 0);
  ASSERT_EQ(files().Append("new\r\n"), 0);
  ASSERT_EQ(files().Commit(), 0);
  ASSERT_EQ(files().Close(), 0);
  EXPECT_EQ(home().Shown(), home().Placed(before, "new\r\n"));
  EXPECT_EQ(home().Leftovers(), Nothing{});
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, FileSystemContract,
    ::testing::Values(Form{"Disk", [] { return std::unique_ptr<FileHome>(new DiskHome); }},
                      Form{"LetterDirectory",
                           [] { return std::unique_ptr<FileHome>(new LetterDirectoryHome); }},
                      Form{"Memory", [] { return std::unique_ptr<FileHome>(new MemoryHome); }}),
    [](const auto& formInfo) { return std::string(formInfo.param.name); });

}  // namespace
}  // namespace vexo::testing
