// The console's files on a real file system, beyond the port's contract
// (FileSystemContractTest.cpp): the new letter keeps the older one's owner and
// mode, Withdraw gives back the very file, a link, a pipe or a device is never
// written through, the side files of ended runs go, and a full disk keeps the
// older letter.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/DiskFileSystem.h"
#include "platform/files/TemporaryName.h"
#include "platform/files/WriterIdentity.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ =
        fs::temp_directory_path() / ("vexonode-files-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override {
    files.Abandon();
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
  // Writes the whole letter and puts it in place, as the console's flush does.
  int Flush(std::string_view bytes) {
    const int error = files.Append(bytes);
    return error != 0 ? error : files.Commit();
  }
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

  DiskFileSystem files;
  fs::path directory_;
  bool mounted_ = false;
};

TEST_F(DiskFiles, TheOldFileStaysUntilTheCommitPutsTheWholeNewOneInItsPlace) {
  std::ofstream(Path("VEXONODE.TXT")) << "an older letter that is longer";
  ::chmod(Path("VEXONODE.TXT").c_str(), 0640);
  ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
  ASSERT_EQ(files.Append("new \xb3\r\n"), 0);
  EXPECT_EQ(Letter(), "an older letter that is longer");
  ASSERT_EQ(files.Commit(), 0);
  EXPECT_EQ(Letter(), "new \xb3\r\n");
  EXPECT_EQ(fs::status(Path("VEXONODE.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Still open: what follows joins it.
  EXPECT_TRUE(files.IsOpen());
  EXPECT_TRUE(IsOpenHere(Path("VEXONODE.TXT")));
  ASSERT_EQ(Flush("more\r\n"), 0);
  ASSERT_EQ(files.Close(), 0);
  EXPECT_EQ(Letter(), "new \xb3\r\nmore\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

TEST_F(DiskFiles, ANewFileGetsTheUsualModeLessTheUmask) {
  const mode_t previous = ::umask(027);
  ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
  ASSERT_EQ(files.Commit(), 0);
  ASSERT_EQ(files.Close(), 0);
  ::umask(previous);
  EXPECT_EQ(fs::status(Path("VEXONODE.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DiskFiles, TheNewLetterTakesTheOlderOnesOwnerAndOnlyItsPermissionBits) {
  const Owner owner = LetterOwner();
  struct Case {
    mode_t older;
    mode_t taken;
  };
  for (const Case c : {Case{0640, 0640}, Case{06777, 0777}, Case{01604, 0604}}) {
    MakeOlder("older", c.older, owner);
    ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
    ASSERT_EQ(Flush("new\r\n"), 0);
    ASSERT_EQ(files.Close(), 0);
    const struct stat status = Status();
    EXPECT_EQ(status.st_mode & 07777, c.taken) << std::oct << c.older;
    EXPECT_EQ(status.st_uid, owner.uid) << std::oct << c.older;
    EXPECT_EQ(status.st_gid, owner.gid) << std::oct << c.older;
    EXPECT_EQ(Letter(), "new\r\n");
  }
}

// While the answers are reviewed the new letter has the name and the older one
// is kept beside it; withdrawn, the name has the older one again, the very file.
TEST_F(DiskFiles, WithdrawGivesTheNameBackWhatItHeldBefore) {
  std::ofstream(Path("target")) << "a letter elsewhere";
  struct Case {
    const char* what;
    bool committed;
  };
  for (const Case c : {Case{"nothing", true}, Case{"an older letter", true}, Case{"a link", true},
                       Case{"an older letter, the new one never committed", false}}) {
    fs::remove(Path("VEXONODE.TXT"));
    const std::string what = c.what;
    if (what.starts_with("an older letter")) MakeOlder("an older letter\r\n", 0604, LetterOwner());
    if (what == "a link") fs::create_symlink("target", Path("VEXONODE.TXT"));
    const bool older = what != "nothing";
    struct stat before {};
    if (older) before = Status();
    const std::set<std::string> names = Names();

    ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
    ASSERT_EQ(files.Append("new\r\n"), 0);
    if (c.committed) {
      ASSERT_EQ(files.Commit(), 0);
      EXPECT_EQ(Letter(), "new\r\n") << c.what;
      const std::set<std::string> during = Names();
      const auto kept = std::count_if(during.begin(), during.end(), [](const std::string& name) {
        return name.starts_with(".VEXONODE.TXT.");
      });
      EXPECT_EQ(kept, older ? 1 : 0) << c.what << ": the older one kept beside";
    }
    EXPECT_EQ(files.Withdraw(), 0) << c.what;

    EXPECT_EQ(Names(), names) << c.what;
    EXPECT_FALSE(files.IsOpen()) << c.what;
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
TEST_F(DiskFiles, WithdrawLeavesTheNameToWhatTookItMeanwhile) {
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
    ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
    ASSERT_EQ(Flush("new\r\n"), 0);
    if (std::string(c.meanwhile) == "removed") {
      fs::remove(Path("VEXONODE.TXT"));
    } else {
      std::ofstream(Path("elsewhere")) << "somebody else's";
      fs::rename(Path("elsewhere"), Path("VEXONODE.TXT"));
    }
    EXPECT_EQ(files.Withdraw(), 0);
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
TEST_F(DiskFiles, CreatingRemovesTheSideFilesOfEndedRunsAndNothingElse) {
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
  ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
  ASSERT_EQ(Flush("new\r\n"), 0);
  ASSERT_EQ(files.Close(), 0);
  EXPECT_EQ(Names(), staying);
  EXPECT_EQ(Letter(), "new\r\n");
}

TEST_F(DiskFiles, CreateRefusesADirectoryOrAMissingOneAndLeavesNothing) {
  fs::create_directory(Path("VEXONODE.TXT"));
  EXPECT_EQ(files.Create(Path("VEXONODE.TXT")), EISDIR);
  EXPECT_EQ(files.Create(Path("NO-SUCH-DIR/VEXONODE.TXT")), ENOENT);
  EXPECT_FALSE(files.IsOpen());
  EXPECT_TRUE(fs::is_empty(Path("VEXONODE.TXT")));
  EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"});
}

// A pipe is never opened (that would wait for a reader for ever) and a
// device never written; neither is replaced.
TEST_F(DiskFiles, APipeOrADeviceInTheWayIsRefusedAtOnceAndLeftAlone) {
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
    EXPECT_EQ(files.Create(Path("VEXONODE.TXT")), EPERM) << c.what;
    EXPECT_TRUE(c.stillThere(Path("VEXONODE.TXT"))) << c.what;
    EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"}) << c.what;
  }
}

// Wherever the link leads, in the directory or out of it, nothing is written there.
TEST_F(DiskFiles, ALinkOfThatNameIsReplacedAndItsTargetNeverWritten) {
  fs::create_directory(Path("run"));
  std::ofstream(Path("target")) << "somebody else's file";
  struct Case {
    const char* what;
    std::string target;
  };
  for (const Case& c : {Case{"live", Path("target")}, Case{"relative, out of the directory", "../target"},
                        Case{"dangling", Path("nowhere")}, Case{"dangling, relative", "../nowhere"},
                        Case{"device", "/dev/null"}}) {
    const std::string name = Path("run/VEXONODE.TXT");
    fs::remove(name);
    fs::create_symlink(c.target, name);
    ASSERT_EQ(files.Create(name), 0) << c.what;
    ASSERT_EQ(Flush("letter\r\n"), 0) << c.what;
    ASSERT_EQ(files.Close(), 0) << c.what;
    EXPECT_FALSE(fs::is_symlink(name)) << c.what;
    EXPECT_EQ(Contents(name), "letter\r\n") << c.what;
    EXPECT_EQ(Contents(Path("target")), "somebody else's file") << c.what;
    EXPECT_EQ(Names(), (std::set<std::string>{"run", "target"})) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("run")), {}), 1) << c.what;
  }
}

TEST_F(DiskFiles, AFullDiskKeepsTheOldFileWhetherNothingOrPartOfTheNewOneFitted) {
  if (!MountSmallDisk("8k")) GTEST_SKIP() << "cannot mount a small filesystem here";
  struct Case {
    std::size_t oldSize;  // the disk holds two pages of 4096 bytes
    std::size_t newSize;
  };
  for (const Case c : {Case{5000, 10}, Case{10, 5000}, Case{10, 20000}}) {
    const std::string old(c.oldSize, 'o');
    std::ofstream(Path("VEXONODE.TXT")) << old;
    ASSERT_EQ(files.Create(Path("VEXONODE.TXT")), 0);
    EXPECT_EQ(Flush(std::string(c.newSize, 'x')), ENOSPC) << c.oldSize << " " << c.newSize;
    files.Abandon();
    EXPECT_EQ(Letter(), old) << c.newSize;
    EXPECT_EQ(Names(), std::set<std::string>{"VEXONODE.TXT"}) << c.newSize;
  }
}

}  // namespace
}  // namespace vexo
