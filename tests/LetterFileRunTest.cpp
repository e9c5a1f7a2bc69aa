// Whole batch runs against what can stand in the letter's way: a kill at any
// moment, the file-size limit, a file system without sync or hard links, a
// pipe, a directory; and whose the letter is after each answer. What the
// letter's file does on its own is DiskFileSystemTest's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

// The sample applicant, then "y" at the review; or "n", and the input ends at
// the first wait of the pass that follows.
const std::string kWholeRun = PassKeys() + "y\r";
const std::string kRefusedRun = PassKeys() + "n\r";
const std::string kOldLetter = "an older letter\r\n";

class LetterFileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Run());
    directory_.Write("keys", kWholeRun);
    directory_.Write("refusing-keys", kRefusedRun);
  }

  fs::path Run() const { return directory_ / "run"; }
  fs::path Letter() const { return Run() / "VEXONODE.TXT"; }

  // Runs the program in run/ with the keys; `limits` is a command that starts it
  // under limits that bind only the program: the screen reaches screen.txt through
  // a pipe. Returns the exit status, or 128 plus the signal that ended it.
  int RunProgram(const std::string& limits = "", const std::string& keys = "keys") {
    const std::string command = "cd '" + Run().string() + "' && { (exec " +
                                ProgramCommand("< ../" + keys + " 2> ../errors.txt", limits) +
                                "); echo $? > ../status; } | cat > ../screen.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    screen_ = Slurp(directory_ / "screen.txt");
    return std::atoi(Slurp(directory_ / "status").c_str());
  }
  bool ScreenSays(const std::string& text) const { return screen_.find(text) != std::string::npos; }
  // The side files of the letter: a new one not yet in place, an older one kept.
  int SideFiles() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(Run()))
      count += entry.path().filename().string().starts_with(".VEXONODE.TXT.") ? 1 : 0;
    return count;
  }

  // The letter of an undisturbed run, written in a directory of its own.
  std::string WholeLetter() {
    fs::remove_all(Run());
    fs::create_directories(Run());
    EXPECT_EQ(RunProgram(), 0);
    const std::string letter = Slurp(Letter());
    fs::remove_all(Run());
    fs::create_directories(Run());
    return letter;
  }

  RunDirectory directory_{"letter"};
  std::string screen_;
};

// Starts a run and kills it after `delay`; returns once it is gone.
void KillRunAfter(const fs::path& run, const fs::path& keys, std::chrono::microseconds delay) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int input = ::open(keys.c_str(), O_RDONLY);
    const int output = ::open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || ::chdir(run.c_str()) != 0) ::_exit(99);
    ::dup2(input, 0);
    ::dup2(output, 1);
    ::execl(VEXONODE_BINARY, VEXONODE_BINARY, static_cast<char*>(nullptr));
    ::_exit(98);
  }
  ::usleep(static_cast<useconds_t>(delay.count()));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

// Runs that confirm and runs that refuse, each killed at a random moment: the
// name holds the older letter or the whole new one, never a part and never
// nothing. Side files a kill leaves go with the next whole run. VEXONODE_KILLS
// asks for a longer run than the few dozen of an ordinary test, and its figures
// (tools/kill-loop.sh).
TEST_F(LetterFileRun, AKillAtAnyMomentLeavesTheOldLetterOrTheWholeNewOne) {
  const std::string whole = WholeLetter();
  ASSERT_FALSE(whole.empty());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunProgram(), 0);
  const auto runTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const char* asked = std::getenv("VEXONODE_KILLS");
  const int kills = asked != nullptr ? std::atoi(asked) : 40;
  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> moment(0, runTime.count() * 3 / 2);
  int old = 0;
  int replaced = 0;
  int leavingSideFiles = 0;
  for (int kill = 0; kill < kills; ++kill) {
    std::ofstream(Letter(), std::ios::binary) << kOldLetter;
    const bool refusing = random() % 2 == 0;
    KillRunAfter(Run(), directory_ / (refusing ? "refusing-keys" : "keys"),
                 std::chrono::microseconds(moment(random)));
    const std::string letter = Slurp(Letter());
    ASSERT_TRUE(letter == kOldLetter || letter == whole)
        << "kill " << kill << " left " << letter.size() << " bytes";
    ++(letter == kOldLetter ? old : replaced);
    // Each run removes what the runs killed before it left: at most the last
    // one's new letter and older letter are there.
    const int sideFiles = SideFiles();
    ASSERT_LE(sideFiles, 2) << "kill " << kill;
    leavingSideFiles += sideFiles > 0 ? 1 : 0;
  }
  ASSERT_EQ(RunProgram(), 0);
  EXPECT_EQ(Slurp(Letter()), whole);
  EXPECT_EQ(SideFiles(), 0);
  if (asked != nullptr)
    std::printf(
        "%d kills: %d left the old letter, %d the new one; %d left side files; %d after one more run\n",
        kills, old, replaced, leavingSideFiles, SideFiles());
}

// Whose letter it is after each answer: the new one is the older one's user's,
// with its permission bits only; refused, the older one is back as it was. As
// root, the older letter is another user's, in that user's directory.
TEST_F(LetterFileRun, TheLetterStaysItsUsersFileWhateverTheAnswer) {
  const passwd* nobody = ::getpwnam("nobody");
  const bool asRoot = ::geteuid() == 0 && nobody != nullptr;
  const uid_t uid = asRoot ? nobody->pw_uid : ::geteuid();
  const gid_t gid = asRoot ? nobody->pw_gid : ::getegid();
  ASSERT_EQ(::chown(Run().c_str(), uid, gid), 0);
  const std::string whole = WholeLetter();
  ASSERT_EQ(::chown(Run().c_str(), uid, gid), 0);
  struct Case {
    const char* keys;
    mode_t older;
    bool newLetter;
    mode_t mode;
  };
  for (const Case c :
       {Case{"keys", 06777, true, 0777}, Case{"keys", 0640, true, 0640},
        Case{"refusing-keys", 06777, false, 06777}, Case{"refusing-keys", 0640, false, 0640}}) {
    SCOPED_TRACE(std::string(c.keys) + " over " + std::to_string(c.older));
    std::ofstream(Letter(), std::ios::binary) << kOldLetter;
    ASSERT_EQ(::chown(Letter().c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(Letter().c_str(), c.older), 0);
    EXPECT_EQ(RunProgram("", c.keys), 0);
    struct stat status {};
    ASSERT_EQ(::lstat(Letter().c_str(), &status), 0);
    EXPECT_EQ(Slurp(Letter()), c.newLetter ? whole : kOldLetter);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(status.st_uid, uid);
    EXPECT_EQ(status.st_gid, gid);
    EXPECT_EQ(std::distance(fs::directory_iterator(Run()), {}), 1);
  }
  // With no older letter, a refused one leaves nothing.
  fs::remove(Letter());
  EXPECT_EQ(RunProgram("", "refusing-keys"), 0);
  EXPECT_TRUE(fs::is_empty(Run()));
}

// What some file systems lack, as the system calls say it: a sync (EINVAL) or
// hard links (EPERM). Both letters are kept all the same.
TEST_F(LetterFileRun, AFileSystemWithoutSyncOrHardLinksStillKeepsBothLetters) {
  // The leak checker of a sanitizer build cannot work under a tracer.
  const auto tracer = [](const char* fault) {
    return std::string(
               "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -o /dev/null "
               "-e trace=fsync,linkat -e inject=") +
           fault;
  };
  if (std::system((tracer("fsync:error=EINVAL") + " true 2> /dev/null").c_str()) != 0)
    GTEST_SKIP() << "no strace that may inject faults here";
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = ::geteuid() == 0 && nobody != nullptr ? nobody->pw_uid : ::geteuid();
  const std::string whole = WholeLetter();
  for (const char* fault : {"fsync:error=EINVAL", "linkat:error=EPERM"}) {
    SCOPED_TRACE(fault);
    std::ofstream(Letter(), std::ios::binary) << kOldLetter;
    ASSERT_EQ(::chown(Letter().c_str(), uid, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(Letter().c_str(), 0604), 0);
    EXPECT_EQ(RunProgram(tracer(fault), "refusing-keys"), 0);
    struct stat status {};
    ASSERT_EQ(::lstat(Letter().c_str(), &status), 0);
    EXPECT_EQ(Slurp(Letter()), kOldLetter);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(status.st_uid, uid);
    EXPECT_EQ(std::distance(fs::directory_iterator(Run()), {}), 1);
    EXPECT_EQ(RunProgram(tracer(fault)), 0);
    EXPECT_EQ(Slurp(Letter()), whole);
    EXPECT_EQ(std::distance(fs::directory_iterator(Run()), {}), 1);
  }
}

TEST_F(LetterFileRun, WhatStandsInTheWayIsReportedAtOnceAndLeftAlone) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    bool (*stillThere)(const fs::path&);
  };
  const Case cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(Letter());
    c.make(Letter());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunProgram(), 1) << c.what << " (124 is a hang)";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.what;
    EXPECT_TRUE(ScreenSays("Path/File access error in module VEXONODE at address 0010:")) << c.what;
    EXPECT_TRUE(c.stillThere(Letter())) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(Run()), {}), 1) << c.what << ": nothing else written";
  }
}

TEST_F(LetterFileRun, TheFileSizeLimitIsAFullDiskThatLosesNothing) {
  if (std::system("command -v prlimit > /dev/null") != 0) GTEST_SKIP() << "no prlimit here";
  // Nothing may be written, or the first 300 bytes.
  for (const char* limit : {"prlimit --fsize=0", "prlimit --fsize=300"}) {
    std::ofstream(Letter(), std::ios::binary) << kOldLetter;
    EXPECT_EQ(RunProgram(limit), 1) << limit << " (153 is death by the limit's signal)";
    EXPECT_TRUE(ScreenSays("Disk full in module VEXONODE at address 0011:001B")) << limit;
    EXPECT_EQ(Slurp(Letter()), kOldLetter) << limit;
    EXPECT_EQ(std::distance(fs::directory_iterator(Run()), {}), 1) << limit;
  }
}

}  // namespace
}  // namespace vexo::testing
