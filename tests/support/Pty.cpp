#include "support/Pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/PseudoTerminal.h"
#include "support/Reading.h"

namespace vexo::testing {

Pty::Pty() {
  const PseudoTerminal pty = OpenPseudoTerminal();
  if (pty.master < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return;
  }
  master_ = pty.master;
  slave_ = pty.slave;
  slaveName_ = ptsname(master_);
}

Pty::~Pty() {
  if (slave_ >= 0) close(slave_);
  CloseMaster();
}

termios Pty::Settings() const {
  termios settings{};
  EXPECT_EQ(tcgetattr(slave_, &settings), 0);
  return settings;
}

void Pty::Write(const std::string& bytes) {
  std::string_view left = bytes;
  while (!left.empty()) {
    const ssize_t written = write(master_, left.data(), left.size());
    ASSERT_GT(written, 0);
    left.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string Pty::ReadAvailable() {
  return ReadUntilQuiet(master_, std::chrono::milliseconds(50), std::chrono::seconds(5));
}

bool Pty::AwaitUnread(int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int unread = 0;
  while (ioctl(slave_, FIONREAD, &unread) == 0 && unread < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return unread >= count;
}

void Pty::FillOutput() {
  const int own = open(slaveName_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(own, 0);
  const std::string block(4096, 'x');
  // The kernel moves what it holds on between its buffers for a while after the
  // first refusal: full means still refusing after a pause. A pty that refuses a
  // large block may still take a small one, so the blocks shrink to one byte.
  for (int pause = 0; pause < 5; ++pause) {
    for (std::size_t size = block.size(); size >= 1; size /= 4) {
      while (write(own, block.data(), size) > 0 || errno == EINTR) {
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  close(own);
}

void Pty::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

VirtualTerminal ShowWritten(Pty& pty) {
  VirtualTerminal terminal;
  terminal.Feed(pty.ReadAvailable());
  return terminal;
}

int SpawnOnPty(const Pty& pty, const std::function<void()>& body) {
  const int pid = fork();
  if (pid != 0) return pid;
  setsid();
  // The soft limit only, so that a test may ask for cores again.
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  core.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &core);
  dup2(pty.slave(), STDIN_FILENO);
  dup2(pty.slave(), STDOUT_FILENO);
  // The master open here too would keep the terminal from hanging up.
  close(pty.master());
  body();
  std::_Exit(0);
}

ChildEnd AwaitChild(int pid, std::chrono::steady_clock::duration patience) {
  const auto start = std::chrono::steady_clock::now();
  ChildEnd end;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > patience) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end.ended = true;
  end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  end.signalled = WIFSIGNALED(status);
  end.coreDumped = end.signalled && WCOREDUMP(status);
  end.code = end.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
  return end;
}

}  // namespace vexo::testing
