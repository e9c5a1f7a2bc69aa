// The operator's command on a kept letter: run once through the shell with
// the paths as its arguments, apart from the run (a session of its own, its
// input /dev/null, its output the log, none of the run's descriptors, the
// signals as a new program has them), never waited for, leaving no zombie;
// and its failure logged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/outbox/LetterCommand.h"
#include "support/ProgramRun.h"
#include "support/Reading.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class LetterCommandRun : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_.Write("VEXONODE.TXT", "the letter\r\n");
    directory_.Write("VEXONODE.PKT", "the packet");
  }
  std::vector<std::string> Paths() const {
    return {(directory_ / "VEXONODE.TXT").string(), (directory_ / "VEXONODE.PKT").string()};
  }
  // The command runs where the run does; this one in the test's directory.
  std::string Start(const std::string& command, const std::vector<std::string>& paths) {
    return StartLetterCommand("cd '" + directory_.path().string() + "' || exit 9; " + command, paths, log_);
  }
  // The file the command writes last, once it is there.
  std::string Awaited(const std::string& name) const {
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(directory_ / name); }, 10s)) << name;
    return Slurp(directory_ / name);
  }
  std::string Log() const { return Slurp(log_.path()); }

  RunDirectory directory_{"letter-command"};
  OutboxLog log_{directory_.path()};
};

TEST_F(LetterCommandRun, TheCommandRunsOnceWithTheLetterAndThePacketAsItsArguments) {
  // Quotes, blanks and a dollar in a path are the path's: never the command's text.
  directory_.Write("it's $HOME & more.TXT", "x");
  struct Case {
    std::vector<std::string> paths;
    std::string expected;
  };
  const Case cases[] = {
      {Paths(), "vexonode|" + Paths()[0] + "|" + Paths()[1] + "|2\n"},
      {{Paths()[0]}, "vexonode|" + Paths()[0] + "||1\n"},
      {{(directory_ / "it's $HOME & more.TXT").string()},
       "vexonode|" + (directory_ / "it's $HOME & more.TXT").string() + "||1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    fs::remove(directory_ / "ran");
    EXPECT_EQ(
        Start("printf '%s|%s|%s|%s\\n' \"$0\" \"$1\" \"$2\" \"$#\" >> ran.part; mv ran.part ran", c.paths),
        "");
    EXPECT_EQ(Awaited("ran"), c.expected);
  }
  // What succeeds and prints nothing leaves the log as it was.
  EXPECT_EQ(Log(), "");
}

// The caller's line is a descriptor the run holds without close-on-exec (the
// BBS gave it so): neither the command nor its watcher may keep it, or the
// caller would stay connected, and a BBS reading the door's output would wait
// for the command.
TEST_F(LetterCommandRun, TheCommandRunsApartFromTheRunAndItsLine) {
  int line[2];
  ASSERT_EQ(pipe(line), 0);
  // What the run ignores is not the command's to ignore.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  const auto started = std::chrono::steady_clock::now();
  // Each look from a process of its own, so that the shell holds no
  // descriptor of a redirection of its own meanwhile.
  const std::string problem = Start(
      "ps -o sid= -o pgid= -p $$ > session; readlink /proc/$$/fd/0 > input; readlink /proc/$$/fd/* > "
      "descriptors;"
      "grep SigIgn /proc/$$/status > ignored; touch seen; sleep 2",
      Paths());
  const auto took = std::chrono::steady_clock::now() - started;
  sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_EQ(problem, "");
  // Not waited for, and no child left to reap.
  EXPECT_LT(took, 1s);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  Awaited("seen");
  std::istringstream seen(Slurp(directory_ / "session"));
  long session = 0;
  long group = 0;
  seen >> session >> group;
  EXPECT_NE(session, getsid(0));
  EXPECT_NE(group, getpgrp());
  EXPECT_EQ(Slurp(directory_ / "input"), "/dev/null\n");
  // What the shell holds is /dev/null, the log (its output) or the file the
  // look itself goes to: never the line.
  const fs::path look = directory_ / "descriptors";
  std::istringstream descriptors(Slurp(look));
  int count = 0;
  for (std::string target; std::getline(descriptors, target); ++count)
    EXPECT_TRUE(target == "/dev/null" || target == log_.path() || target == look) << target;
  EXPECT_GE(count, 3);
  // Signals 32 and 33 are the C library's own, which no program sets through it:
  // they stay as the environment has them.
  const std::string ignored = Slurp(directory_ / "ignored");
  ASSERT_TRUE(ignored.starts_with("SigIgn:\t")) << ignored;
  const unsigned long long mask = std::stoull(ignored.substr(8), nullptr, 16);
  EXPECT_EQ(mask & ~((1ULL << 31) | (1ULL << 32)), 0u) << ignored;

  // With the run's end of the line closed, the line ends at once, while the
  // command still sleeps.
  close(line[1]);
  pollfd ready{line[0], POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 1000), 1);
  char byte;
  EXPECT_EQ(read(line[0], &byte, 1), 0);
  close(line[0]);
}

TEST_F(LetterCommandRun, AFailedCommandIsLoggedWithWhatItSaid) {
  struct Case {
    const char* command;
    std::string logged;
  };
  const std::string letter = Paths()[0];
  const Case cases[] = {
      {"echo 'mail: no such user' >&2; exit 3",
       "mail: no such user\n.*vexonode\\[[0-9]+\\]: --on-letter for " + letter + " ended with status 3\n"},
      {"kill -9 $$",
       "vexonode\\[[0-9]+\\]: --on-letter for " + letter + " was ended by signal 9 \\(Killed\\)\n"},
      {"no-such-command-anywhere", "not found\n.*--on-letter for " + letter + " ended with status 127\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    fs::remove(log_.path());
    EXPECT_EQ(Start(c.command, {letter}), "");
    EXPECT_TRUE(WaitUntil([&] { return Log().find("--on-letter for") != std::string::npos; }, 10s));
    EXPECT_TRUE(std::regex_search(Log(), std::regex(c.logged))) << Log();
    EXPECT_EQ(Slurp(letter), "the letter\r\n");
  }
}

// The real program: a letter refused, then one kept; the command runs once,
// for the kept one, with the letter and its packet, and the log says so.
TEST(LetterCommandProgram, TheProgramRunsTheCommandOnceForTheLetterKept) {
  const RunDirectory directory("on-letter");
  fs::create_directories(directory / "run");
  directory.Write("keys", PassKeys() + "n\r" + PassKeys() + "y\r");
  const std::string ran = (directory / "ran").string();
  EXPECT_EQ(RunProgram(directory / "run", "--netmail=1:217 --on-letter='printf \"%s\\n\" \"$1\" \"$2\" >> " +
                                              ran + "; touch " + ran +
                                              ".done' < ../keys > ../screen.txt 2> ../errors.txt"),
            0);
  EXPECT_EQ(Slurp(directory / "errors.txt"), "");
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(ran + ".done"); }, 10s));
  const fs::path letters = fs::canonical(directory / "run");
  EXPECT_EQ(Slurp(ran),
            (letters / "VEXONODE.TXT").string() + "\n" + (letters / "VEXONODE.PKT").string() + "\n");
  const std::string log = Slurp(letters / "VEXONODE.LOG");
  EXPECT_NE(log.find("]: --on-letter runs for " + (letters / "VEXONODE.TXT").string() + " and " +
                     (letters / "VEXONODE.PKT").string() + "\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
}  // namespace vexo::testing
