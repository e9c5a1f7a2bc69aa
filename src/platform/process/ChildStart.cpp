#include "platform/process/ChildStart.h"

#include <unistd.h>

#include <csignal>

namespace vexo {
namespace {

// The most descriptors closed one by one where close_range is missing.
constexpr long kMostDescriptors = 65536;

}  // namespace

void DefaultAllSignals() {
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

void CloseDescriptorsFrom(int first) {
#ifdef __linux__
  if (close_range(static_cast<unsigned>(first), ~0U, 0) == 0) return;
#endif
  const long most = sysconf(_SC_OPEN_MAX);
  for (long fd = first; fd < (most > 0 && most < kMostDescriptors ? most : kMostDescriptors); ++fd)
    close(static_cast<int>(fd));
}

}  // namespace vexo
