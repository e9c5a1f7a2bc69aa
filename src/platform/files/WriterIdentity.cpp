#include "platform/files/WriterIdentity.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace vexo {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The machine's own id where the system keeps one, and its host name, so that two
// machines sharing a directory are never taken for one.
std::uint64_t MachineIdentity() {
  std::string machineId = FileText("/etc/machine-id");
  if (machineId.empty()) machineId = FileText("/var/lib/dbus/machine-id");
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return HashIdentity(machineId + "\n" + host);
}

// Where the system gives no boot id, the boot stays unknown: a clock-derived boot
// time can move by a second and would make a live run look like an earlier boot's.
std::uint64_t BootIdentity() {
  const std::string bootId = FileText("/proc/sys/kernel/random/boot_id");
  return bootId.empty() ? 0 : HashIdentity(bootId);
}

// "pid:[4026531836]"
std::uint64_t PidSpaceIdentity() {
  char link[64] = {};
  const ssize_t length = readlink("/proc/self/ns/pid", link, sizeof link - 1);
  if (length <= 0) return 0;
  const std::string_view text(link, static_cast<std::size_t>(length));
  const std::size_t open = text.find('[');
  std::uint64_t value = 0;
  if (open == std::string_view::npos) return 0;
  std::from_chars(text.data() + open + 1, text.data() + text.size(), value);
  return value;
}

std::optional<ProcessSighting> StatOf(long pid) {
  return SightingFromStat(FileText("/proc/" + std::to_string(pid) + "/stat"));
}

}  // namespace

const Writer& ThisWriter() {
  static const Writer self{MachineIdentity(), BootIdentity(), PidSpaceIdentity(), static_cast<long>(getpid()),
                           StatOf(getpid()).value_or(ProcessSighting{}).started};
  return self;
}

ProcessSighting LookAtProcess(long pid) {
  // Another user's process answers EPERM, and is running all the same; a zombie
  // answers too, but has ended.
  if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return {};
  // A stat hidden from this user leaves the start unknown.
  return StatOf(pid).value_or(ProcessSighting{true, 0});
}

std::optional<ProcessSighting> SightingFromStat(std::string_view stat) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat.substr(close + 1);
  ProcessSighting sighting{true, 0};
  for (int field = 3; field <= 22; ++field) {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (end == 0) return std::nullopt;
    const std::string_view text = rest.substr(0, end);
    if (field == 3) sighting.running = text != "Z" && text != "X";
    if (field == 22) {
      const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), sighting.started);
      if (error != std::errc{} || last != text.data() + text.size()) return std::nullopt;
      return sighting;
    }
    rest.remove_prefix(end);
  }
  return std::nullopt;
}

}  // namespace vexo
