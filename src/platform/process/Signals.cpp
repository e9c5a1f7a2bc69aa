#include "platform/process/Signals.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/process/StandardStreams.h"

namespace vexo {
namespace {

volatile std::sig_atomic_t g_ending = 0;
volatile std::sig_atomic_t g_resize = 0;
volatile std::sig_atomic_t g_suspend = 0;
volatile std::sig_atomic_t g_continue = 0;
int g_writeFd = -1;

void Note(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: g_resize = 1; break;
    case SIGTSTP: g_suspend = 1; break;
    case SIGCONT: g_continue = 1; break;
    default:
      if (g_ending == 0) g_ending = signal;
      break;
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_writeFd, &byte, 1);
  errno = savedErrno;
}

void Handle(int signal) {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// What the crash handler needs, prepared beforehand: it may only make
// async-signal-safe calls.
struct CrashRestore {
  volatile std::sig_atomic_t armed = 0;
  int outputFd = -1;
  int terminalFd = -1;
  termios settings{};
  char bytes[256] = {};
  std::size_t length = 0;
};
CrashRestore g_crash;

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void RestoreAfterCrash(int signal) {
  if (g_crash.armed != 0) {
    g_crash.armed = 0;
    if (g_crash.outputFd >= 0) {
      [[maybe_unused]] const ssize_t written = write(g_crash.outputFd, g_crash.bytes, g_crash.length);
    }
    if (g_crash.terminalFd >= 0) tcsetattr(g_crash.terminalFd, TCSANOW, &g_crash.settings);
  }
  // SA_RESETHAND has put the default action back and SA_NODEFER lets it act now.
  raise(signal);
}

// Every signal whose default ends the process and that is not a crash: the
// program asks for none of them, so each is a request to end from outside.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGTRAP, SIGSYS};
#ifdef SIGPOLL
  signals.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

bool IgnoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

Signals::Signals() {
  // Before the pipe: it must not become standard input.
  OpenClosedStandardStreams();
  int fds[2] = {-1, -1};
  // Close-on-exec from its making: no program started meanwhile holds it.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    readFd_ = fds[0];
    g_writeFd = fds[1];
  }
  // What the caller chose to ignore (nohup, a background job) stays ignored.
  for (const int signal : EndingSignals())
    if (!IgnoredAtStart(signal)) Handle(signal);
  // A closed terminal or pipe is seen as a failed write, not a sudden death.
  std::signal(SIGPIPE, SIG_IGN);
  // A letter over the file-size limit is a full disk, reported, not a sudden death.
  std::signal(SIGXFSZ, SIG_IGN);
}

Signals& Signals::Watch() {
  static Signals signals;
  return signals;
}

void Signals::WatchTerminalSignals() {
  for (const int signal : {SIGWINCH, SIGTSTP, SIGCONT}) Handle(signal);
}

int Signals::EndingSignal() const { return g_ending; }

bool Signals::Ends(int signal) const {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == Note;
}
bool Signals::TakeResize() { return Take(g_resize); }
bool Signals::TakeSuspend() { return Take(g_suspend); }
bool Signals::TakeContinue() { return Take(g_continue); }

void Signals::RestoreOnCrash(int outputFd, std::string_view bytes, int terminalFd, const termios& settings) {
  g_crash.armed = 0;
  g_crash.outputFd = outputFd;
  g_crash.terminalFd = terminalFd;
  g_crash.settings = settings;
  g_crash.length = std::min(bytes.size(), sizeof g_crash.bytes);
  // An empty view may have no data at all, which memcpy may not be handed.
  if (g_crash.length > 0) std::memcpy(g_crash.bytes, bytes.data(), g_crash.length);
  for (const int signal : kCrashSignals) {
    struct sigaction action {};
    action.sa_handler = RestoreAfterCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigaction(signal, &action, nullptr);
  }
  g_crash.armed = 1;
}

void Signals::ForgetCrashRestore() {
  g_crash.armed = 0;
  for (const int signal : kCrashSignals) std::signal(signal, SIG_DFL);
}

void Signals::StopProcess() {
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
}

void Signals::StopJob() { kill(0, SIGTSTP); }

void Signals::DieOf(int signal) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
#ifdef __linux__
  // A core pattern that pipes to a program takes no notice of the limit.
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
  std::signal(signal, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(signal);
  // A signal whose default is not to end (never one of ours) still ends.
  _exit(128 + signal);
}

void Signals::Drain() {
  char buffer[64];
  while (read(readFd_, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace vexo
