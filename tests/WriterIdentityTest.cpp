#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/WriterIdentity.h"

namespace vexo {
namespace {

TEST(WriterIdentity, ReadsTheStateAndStartOfAStatLine) {
  const std::string tail = " 30261 30261 16202 0 -1 4194304 100 0 0 0 0 0 0 0 20 0 1 0 149789 3133440 413";
  struct Case {
    std::string stat;
    std::optional<ProcessSighting> expected;
  };
  const Case cases[] = {
      {"30263 (cat) R" + tail, ProcessSighting{true, 149789}},
      {"30263 (a (b) c) ) S" + tail, ProcessSighting{true, 149789}},
      {"30263 (cat) Z" + tail, ProcessSighting{false, 149789}},
      {"30263 (cat) R 30261 30261", std::nullopt},
      {"30263 cat R" + tail, std::nullopt},
      {"30263 (cat) R 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 x19", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto sighting = SightingFromStat(c.stat);
    ASSERT_EQ(sighting.has_value(), c.expected.has_value()) << c.stat;
    if (!sighting) continue;
    EXPECT_EQ(sighting->running, c.expected->running) << c.stat;
    EXPECT_EQ(sighting->started, c.expected->started) << c.stat;
  }
}

TEST(WriterIdentity, ThisProcessIsRunningAsItsNamesSay) {
  const Writer& self = ThisWriter();
  EXPECT_EQ(self.pid, getpid());
  EXPECT_NE(self.machine, 0u);
  const ProcessSighting sighting = LookAtProcess(self.pid);
  EXPECT_TRUE(sighting.running);
  EXPECT_EQ(sighting.started, self.started);
  if (std::filesystem::exists("/proc/sys/kernel/random/boot_id")) {
    EXPECT_NE(self.boot, 0u);
  }
  if (std::filesystem::exists("/proc/self/stat")) {
    EXPECT_NE(self.started, 0u);
  }
  // Whoever owns it, the first process runs.
  EXPECT_TRUE(LookAtProcess(1).running);
}

// A killed run whose parent has not yet waited for it has ended all the same.
TEST(WriterIdentity, AProcessThatHasEndedIsNotRunningWaitedForOrNot) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(LookAtProcess(child).running) << "a zombie";
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(LookAtProcess(child).running) << "waited for";
}

}  // namespace
}  // namespace vexo
