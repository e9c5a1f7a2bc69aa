#include "platform/sound/SoundProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/process/ChildStart.h"

namespace vexo {
namespace {

constexpr char kReady = 'R';
constexpr char kTune = 'T';
// Each tune is one message; the program's own have a few dozen steps.
constexpr std::size_t kMostTuneBytes = 64 * 1024;
constexpr std::size_t kStepBytes = 2 * sizeof(std::int32_t);
// Where the connection is in the sound process.
constexpr int kConnectionFd = 3;
// Silencing and closing the device takes milliseconds.
constexpr auto kClosePatience = std::chrono::milliseconds(200);
// A killed process is gone at once, unless the system itself holds it.
constexpr auto kKillPatience = std::chrono::milliseconds(100);

#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_DONTWAIT | MSG_NOSIGNAL;
#else
constexpr int kSendFlags = MSG_DONTWAIT;
#endif

// What the program set up for itself is not the sound process's: its signal
// handlers, the terminal on the standard streams, its other files. And the
// process does not outlive the program, nor the time it has to open the device.
void LeaveTheProgram(int connection, pid_t program, Clock::Duration openPatience) {
  DefaultAllSignals();
  std::signal(SIGPIPE, SIG_IGN);
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (getppid() != program) _exit(0);
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) _exit(0);
  for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
  dup2(connection, kConnectionFd);
  fcntl(kConnectionFd, F_SETFD, FD_CLOEXEC);
  CloseDescriptorsFrom(kConnectionFd + 1);
  const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(openPatience).count();
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(microseconds / 1'000'000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1'000'000);
  // SIGALRM's default ends the process, whatever the library is doing.
  setitimer(ITIMER_REAL, &timer, nullptr);
}

std::string TuneMessage(const TuneSchedule& schedule) {
  std::string message(1, kTune);
  for (const ToneStep& step : schedule) {
    const std::int32_t fields[2] = {step.frequency, step.ticks};
    message.append(reinterpret_cast<const char*>(fields), sizeof fields);
  }
  return message;
}

}  // namespace

SoundProcess::~SoundProcess() {
  if (TakeNews() == State::Ready) {
    // Told there are no more tunes, it silences the device, closes it and ends.
    shutdown(connection_, SHUT_WR);
    AwaitEnd(kClosePatience);
  }
  GiveUp(nullptr);
}

void SoundProcess::Start() {
  if (state_ != State::NotStarted) return;
  state_ = State::GivenUp;
  int ends[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  const pid_t program = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    LeaveTheProgram(ends[1], program, openPatience_);
    work_(kConnectionFd);
    _exit(0);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    trace_.Note("sound", [] { return std::string("no process to play the tunes: the bell instead"); });
    return;
  }
  pid_ = pid;
  connection_ = ends[0];
  started_ = clock_.Now();
  state_ = State::Opening;
  trace_.Note("sound", [pid] { return "process " + std::to_string(pid) + " opens the sound device"; });
}

SoundProcess::State SoundProcess::TakeNews() {
  while (state_ == State::Opening || state_ == State::Ready) {
    char news = 0;
    const ssize_t got = recv(connection_, &news, 1, MSG_DONTWAIT);
    if (got == 1) {
      if (news == kReady && state_ != State::Ready) {
        state_ = State::Ready;
        trace_.Note("sound", [] { return std::string("the device is open"); });
      }
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Its end closed: the process has failed or ended.
    GiveUp("the process has ended");
  }
  if (state_ == State::Opening && clock_.Now() - started_ >= openPatience_)
    GiveUp("the device did not open in time");
  return state_;
}

bool SoundProcess::Play(const TuneSchedule& schedule) {
  if (TakeNews() != State::Ready) return false;
  const std::string message = TuneMessage(schedule);
  if (message.size() > kMostTuneBytes) {
    trace_.Note("sound",
                [&] { return std::to_string(schedule.size()) + " steps: too long a tune to hand over"; });
    return false;
  }
  if (send(connection_, message.data(), message.size(), kSendFlags) == static_cast<ssize_t>(message.size())) {
    trace_.Note("sound",
                [&] { return "a tune of " + std::to_string(schedule.size()) + " steps handed over"; });
    return true;
  }
  // A process that takes no tune is stuck.
  GiveUp("the process takes no tune");
  return false;
}

// True once the process is gone, seen as the end of its connection.
bool SoundProcess::AwaitEnd(Clock::Duration patience) {
  const auto deadline = clock_.Now() + patience;
  for (;;) {
    char news = 0;
    const ssize_t got = recv(connection_, &news, 1, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return true;
    if (got == 1) continue;
    if (deadline <= clock_.Now()) return false;
    pollfd ready{connection_, POLLIN, 0};
    clock_.Poll(&ready, 1, deadline);
  }
}

void SoundProcess::GiveUp(const char* why) {
  if (why != nullptr) trace_.Note("sound", [why] { return std::string("given up: ") + why; });
  state_ = State::GivenUp;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // One the system holds is left to be reaped by init once the program ends.
    waitpid(pid_, nullptr, AwaitEnd(kKillPatience) ? 0 : WNOHANG);
    pid_ = -1;
  }
  if (connection_ >= 0) close(connection_);
  connection_ = -1;
}

void AnnounceReady(int connection) {
  const itimerval none{};
  setitimer(ITIMER_REAL, &none, nullptr);
  [[maybe_unused]] const ssize_t sent = send(connection, &kReady, 1, kSendFlags);
}

std::optional<TuneSchedule> ReceiveTune(int connection) {
  // Left as it comes: only what a message fills is ever touched.
  const auto message = std::make_unique_for_overwrite<char[]>(kMostTuneBytes + 1);
  ssize_t got = -1;
  do got = recv(connection, message.get(), kMostTuneBytes + 1, 0);
  while (got < 0 && errno == EINTR);
  if (got < 1 || message[0] != kTune || (static_cast<std::size_t>(got) - 1) % kStepBytes != 0)
    return std::nullopt;
  TuneSchedule schedule((static_cast<std::size_t>(got) - 1) / kStepBytes);
  for (std::size_t index = 0; index < schedule.size(); ++index) {
    std::int32_t fields[2];
    std::memcpy(fields, message.get() + 1 + index * kStepBytes, sizeof fields);
    schedule[index] = {fields[0], fields[1]};
  }
  return schedule;
}

}  // namespace vexo
