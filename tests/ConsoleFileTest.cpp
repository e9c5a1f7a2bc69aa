#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/TemporaryName.h"
#include "platform/files/WriterIdentity.h"
#include "support/ConsoleFixture.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

class ConsoleFiles : public ConsoleTest {
 protected:
  void SetUp() override {
    directory_ =
        fs::temp_directory_path() / ("vexonode-files-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override {
    if (mounted_) ::umount(directory_.c_str());
    fs::remove_all(directory_);
  }

  // A filesystem of the given size on the directory; false where mounting is not allowed.
  bool MountSmallDisk(const char* size) {
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", directory_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted_;
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  std::string Letter() const { return Contents(Path("VEXONODE.TXT")); }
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
  // The names in the directory: a file given up must leave nothing behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) names.insert(entry.path().filename());
    return names;
  }

  struct Owner {
    uid_t uid;
    gid_t gid;
  };
  // As root, another user (nobody), so that a letter of that user's shows whose
  // the new one becomes; otherwise this process's own user.
  static Owner LetterOwner() {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && nobody != nullptr) return {nobody->pw_uid, nobody->pw_gid};
    return {::geteuid(), ::getegid()};
  }
  void MakeOlder(const std::string& content, mode_t mode, Owner owner) const {
    std::ofstream(Path("VEXONODE.TXT"), std::ios::binary) << content;
    // The owner first: a change of owner clears the set-id bits.
    ASSERT_EQ(::chown(Path("VEXONODE.TXT").c_str(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(Path("VEXONODE.TXT").c_str(), mode), 0);
  }
  struct stat Status(const std::string& name = "VEXONODE.TXT") const {
    struct stat status {};
    EXPECT_EQ(::lstat(Path(name).c_str(), &status), 0) << name;
    return status;
  }

  fs::path directory_;
  bool mounted_ = false;
};

TEST_F(ConsoleFiles, WritesExactBytesWithCrLfLineEndsAndNoFolding) {
  const std::string longLine(120, 'x');
  console.CreateTextFile(Path("VEXONODE.TXT"));
  console.WriteFileText("abc");
  console.WriteFileLine(" \xb3");
  console.WriteFileLine(longLine);
  console.CloseTextFile();
  EXPECT_EQ(Letter(), "abc \xb3\r\n" + longLine + "\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

TEST_F(ConsoleFiles, TheOldFileStaysUntilTheFlushPutsTheWholeNewOneInItsPlace) {
  std::ofstream(Path("VEXONODE.TXT")) << "an older letter that is longer";
  ::chmod(Path("VEXONODE.TXT").c_str(), 0640);
  console.CreateTextFile(Path("VEXONODE.TXT"));
  console.WriteFileLine("new");
  EXPECT_EQ(Letter(), "an older letter that is longer");
  console.FlushTextFile();
  EXPECT_EQ(Letter(), "new\r\n");
  EXPECT_EQ(fs::status(Path("VEXONODE.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Still open: what follows joins it.
  EXPECT_TRUE(IsOpenHere(Path("VEXONODE.TXT")));
  console.WriteFileLine("more");
  console.CloseTextFile();
  EXPECT_EQ(Letter(), "new\r\nmore\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

TEST_F(ConsoleFiles, ANewFileGetsTheUsualModeLessTheUmask) {
  const mode_t previous = ::umask(027);
  console.CreateTextFile(Path("VEXONODE.TXT"));
  console.CloseTextFile();
  ::umask(previous);
  EXPECT_EQ(fs::status(Path("VEXONODE.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ConsoleFiles, TheNewLetterTakesTheOlderOnesOwnerAndOnlyItsPermissionBits) {
  const Owner owner = LetterOwner();
  struct Case {
    mode_t older;
    mode_t taken;
  };
  for (const Case c : {Case{0640, 0640}, Case{06777, 0777}, Case{01604, 0604}}) {
    MakeOlder("older", c.older, owner);
    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine("new");
    console.CloseTextFile();
    const struct stat status = Status();
    EXPECT_EQ(status.st_mode & 07777, c.taken) << std::oct << c.older;
    EXPECT_EQ(status.st_uid, owner.uid) << std::oct << c.older;
    EXPECT_EQ(status.st_gid, owner.gid) << std::oct << c.older;
    EXPECT_EQ(Letter(), "new\r\n");
  }
}

// While the answers are reviewed the new letter has the name and the older one
// is kept beside it; withdrawn, the name has the older one again, the very file.
TEST_F(ConsoleFiles, WithdrawGivesTheNameBackWhatItHeldBefore) {
  std::ofstream(Path("target")) << "a letter elsewhere";
  struct Case {
    const char* what;
    bool flushed;
  };
  for (const Case c : {Case{"nothing", true}, Case{"an older letter", true}, Case{"a link", true},
                       Case{"an older letter, the new one never flushed", false}}) {
    fs::remove(Path("VEXONODE.TXT"));
    const std::string what = c.what;
    if (what.starts_with("an older letter")) MakeOlder("an older letter\r\n", 0604, LetterOwner());
    if (what == "a link") fs::create_symlink("target", Path("VEXONODE.TXT"));
    const bool older = what != "nothing";
    struct stat before {};
    if (older) before = Status();
    const std::set<std::string> names = Names();

    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine("new");
    if (c.flushed) {
      console.FlushTextFile();
      EXPECT_EQ(Letter(), "new\r\n") << c.what;
      const std::set<std::string> during = Names();
      const auto kept = std::count_if(during.begin(), during.end(), [](const std::string& name) {
        return name.starts_with(".VEXONODE.TXT.");
      });
      EXPECT_EQ(kept, older ? 1 : 0) << c.what << ": the older one kept beside";
    }
    console.WithdrawTextFile();

    EXPECT_EQ(Names(), names) << c.what;
    EXPECT_FALSE(IsOpenHere(Path("VEXONODE.TXT"))) << c.what;
    if (!older) continue;
    const struct stat after = Status();
    EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
    EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
    EXPECT_EQ(Letter(), what == "a link" ? "a letter elsewhere" : "an older letter\r\n") << c.what;
  }
}

// The review may last: whatever has the name by the time of the withdrawal is
// somebody else's and stays; a name left free gets the older letter back.
TEST_F(ConsoleFiles, WithdrawLeavesTheNameToWhatTookItMeanwhile) {
  struct Case {
    const char* meanwhile;
    bool older;
    const char* left;  // nullptr: no file of that name
  };
  for (const Case c :
       {Case{"another file", true, "somebody else's"}, Case{"another file", false, "somebody else's"},
        Case{"removed", true, "older"}, Case{"removed", false, nullptr}}) {
    fs::remove(Path("VEXONODE.TXT"));
    if (c.older) std::ofstream(Path("VEXONODE.TXT")) << "older";
    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine("new");
    console.FlushTextFile();
    if (std::string(c.meanwhile) == "removed") {
      fs::remove(Path("VEXONODE.TXT"));
    } else {
      std::ofstream(Path("elsewhere")) << "somebody else's";
      fs::rename(Path("elsewhere"), Path("VEXONODE.TXT"));
    }
    console.WithdrawTextFile();
    const std::set<std::string> expected =
        c.left ? std::set<std::string>{"VEXONODE.TXT"} : std::set<std::string>{};
    EXPECT_EQ(Names(), expected) << c.meanwhile << " " << c.older;
    if (c.left) {
      EXPECT_EQ(Letter(), c.left) << c.meanwhile << " " << c.older;
    }
  }
}

// Side files name the process that made them: those of runs that have ended
// go, those of a run still going on, of another machine or of another pid
// namespace stay, and so does every name of a kind the program does not make.
TEST_F(ConsoleFiles, CreatingRemovesTheSideFilesOfEndedRunsAndNothingElse) {
  const Writer self = ThisWriter();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  Writer ended = self;
  ended.pid = child;
  Writer earlierBoot = self;
  earlierBoot.boot ^= 1;
  Writer pidTakenOver = self;
  pidTakenOver.started += 1;
  Writer otherMachine = ended;
  otherMachine.machine ^= 1;
  Writer otherPidSpace = ended;
  otherPidSpace.pidSpace ^= 1;
  struct Case {
    Writer writer;
    bool stays;
  };
  std::vector<Case> cases = {{ended, false}, {self, true}, {otherMachine, true}, {otherPidSpace, true}};
  if (self.boot != 0) cases.push_back({earlierBoot, false});
  if (self.started != 0) cases.push_back({pidTakenOver, false});
  std::set<std::string> staying = {"VEXONODE.TXT", ".VEXONODE.TXT.Ab3dE5fG", ".VEXONODE.TXT.notes"};
  const Owner owner = LetterOwner();
  for (const std::string& name : staying) std::ofstream(Path(name)) << name;
  for (const Case& c : cases) {
    for (const TemporaryRole role : {TemporaryRole::NewLetter, TemporaryRole::OlderLetter}) {
      const std::string name = TemporaryName("VEXONODE.TXT", c.writer, role, "Zz9");
      std::ofstream(Path(name)) << "a letter";
      // Another user's strays in a shared directory go too.
      ASSERT_EQ(::chown(Path(name).c_str(), owner.uid, owner.gid), 0);
      if (c.stays) staying.insert(name);
    }
  }
  console.CreateTextFile(Path("VEXONODE.TXT"));
  console.WriteFileLine("new");
  console.CloseTextFile();
  EXPECT_EQ(Names(), staying);
  EXPECT_EQ(Letter(), "new\r\n");
}

TEST_F(ConsoleFiles, EveryEndClosesTheFileAndOnlyTheOwnEndKeepsAnUnflushedOne) {
  struct Case {
    const char* end;
    bool kept;
  };
  for (const Case c : {Case{"end", true}, Case{"report", false}, Case{"break", false}}) {
    std::ofstream(Path("VEXONODE.TXT")) << "old";
    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine("new");
    EXPECT_TRUE(Ends([&] {
      if (c.end == std::string("end")) console.EndProgram();
      if (c.end == std::string("report")) console.Fail(Failure::DiskFull, {Operation::WriteFile, 0});
      console.Break();
    }));
    EXPECT_EQ(Letter(), c.kept ? "new\r\n" : "old") << c.end;
    EXPECT_FALSE(IsOpenHere(Path("VEXONODE.TXT"))) << c.end;
    EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"}) << c.end;
  }
}

TEST_F(ConsoleFiles, DeleteRemovesTheFile) {
  const std::string path = Path("VEXONODE.TXT");
  std::ofstream(path) << "x";
  console.DeleteFile(path);
  EXPECT_FALSE(fs::exists(path));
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
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

// A pipe is never opened (that would wait for a reader for ever) and a
// device never written; neither is replaced.
TEST_F(ConsoleFiles, APipeOrADeviceInTheWayIsRefusedAtOnceAndLeftAlone) {
  struct Case {
    const char* what;
    mode_t type;
    bool (*stillThere)(const fs::path&);
  };
  for (const Case c :
       {Case{"a pipe", S_IFIFO, [](const fs::path& p) { return fs::is_fifo(p); }},
        Case{"a device", S_IFCHR, [](const fs::path& p) { return fs::is_character_file(p); }}}) {
    fs::remove(Path("VEXONODE.TXT"));
    // The device is the null device, which only root may make.
    if (::mknod(Path("VEXONODE.TXT").c_str(), c.type | 0666, ::makedev(1, 3)) != 0) {
      EXPECT_NE(c.type, S_IFIFO) << "a pipe can always be made";
      continue;
    }
    EXPECT_EQ(EndingReport([&] { console.CreateTextFile(Path("VEXONODE.TXT")); }),
              "Path/File access error in module VEXONODE at address 0010:0001")
        << c.what;
    EXPECT_TRUE(c.stillThere(Path("VEXONODE.TXT"))) << c.what;
    EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"}) << c.what;
  }
}

TEST_F(ConsoleFiles, ALinkOfThatNameIsReplacedAndItsTargetNeverWritten) {
  std::ofstream(Path("target")) << "somebody else's file";
  struct Case {
    const char* what;
    std::string target;
  };
  for (const Case& c :
       {Case{"live", Path("target")}, Case{"dangling", Path("nowhere")}, Case{"device", "/dev/null"}}) {
    fs::remove(Path("VEXONODE.TXT"));
    fs::create_symlink(c.target, Path("VEXONODE.TXT"));
    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine("letter");
    console.CloseTextFile();
    EXPECT_FALSE(fs::is_symlink(Path("VEXONODE.TXT"))) << c.what;
    EXPECT_EQ(Letter(), "letter\r\n") << c.what;
    EXPECT_EQ(Contents(Path("target")), "somebody else's file") << c.what;
    EXPECT_EQ(Names(), (std::set<std::string>{"VEXONODE.TXT", "target"})) << c.what;
  }
}

// Something that takes the name between the writing and the flush: the new
// file goes, and the letter is reported as not written.
TEST_F(ConsoleFiles, ADirectoryThatTakesTheNameMeanwhileFailsTheFlush) {
  console.CreateTextFile(Path("VEXONODE.TXT"));
  console.WriteFileLine("letter");
  fs::create_directory(Path("VEXONODE.TXT"));
  EXPECT_EQ(EndingReport([&] { console.FlushTextFile(); }),
            "Path/File access error in module VEXONODE at address 0011:0015");
  EXPECT_TRUE(fs::is_empty(Path("VEXONODE.TXT")));
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

TEST_F(ConsoleFiles, AFullDiskKeepsTheOldFileWhetherNothingOrPartOfTheNewOneFitted) {
  if (!MountSmallDisk("8k")) GTEST_SKIP() << "cannot mount a small filesystem here";
  struct Case {
    std::size_t oldSize;  // the disk holds two pages of 4096 bytes
    std::size_t newSize;
  };
  for (const Case c : {Case{5000, 10}, Case{10, 5000}, Case{10, 20000}}) {
    const std::string old(c.oldSize, 'o');
    std::ofstream(Path("VEXONODE.TXT")) << old;
    console.CreateTextFile(Path("VEXONODE.TXT"));
    console.WriteFileLine(std::string(c.newSize, 'x'));
    EXPECT_EQ(EndingReport([&] { console.FlushTextFile(); }),
              "Disk full in module VEXONODE at address 0011:001C")
        << c.oldSize << " " << c.newSize;
    EXPECT_EQ(Letter(), old) << c.newSize;
    EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"}) << c.newSize;
  }
}

}  // namespace
}  // namespace vexo::testing
