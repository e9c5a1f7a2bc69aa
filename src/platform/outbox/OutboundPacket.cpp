#include "platform/outbox/OutboundPacket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/outbox/PacketFile.h"

namespace vexo {
namespace {

constexpr std::chrono::milliseconds kBusyRetry{100};

std::string Reason(int error) { return std::strerror(error); }

// The busy flag, held from its exclusive creation until it goes out of scope.
class BusyFlag {
 public:
  explicit BusyFlag(std::string path) : path_(std::move(path)) {}
  ~BusyFlag() {
    if (held_) unlink(path_.c_str());
  }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

  // 0, EEXIST while another program holds it after `patience`, or the errno.
  int Take(std::chrono::milliseconds patience) {
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
      if (fd >= 0) {
        held_ = true;
        // The one line of process information the flag may hold.
        const std::string pid = std::to_string(getpid()) + "\n";
        (void)!write(fd, pid.data(), pid.size());
        close(fd);
        return 0;
      }
      if (errno != EEXIST) return errno;
      if (std::chrono::steady_clock::now() >= giveUpAt) return EEXIST;
      std::this_thread::sleep_for(kBusyRetry);
    }
  }

 private:
  std::string path_;
  bool held_ = false;
};

// Another zone's directory beside the outbound, made on the first netmail to it.
int MakeZoneDirectory(const std::string& directory) {
  if (mkdir(directory.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
  }
  return errno;
}

}  // namespace

OutboundWriting AddToOutbound(const OutboundPlace& place, const NetmailApplication& application,
                              std::chrono::milliseconds patience) {
  OutboundWriting writing;
  if (const int error = MakeZoneDirectory(place.directory); error != 0) {
    writing.problem = "the outbound's directory: " + Reason(error);
    return writing;
  }
  BusyFlag busy(place.directory + "/" + place.busy);
  if (const int error = busy.Take(patience); error != 0) {
    writing.problem = error == EEXIST
                          ? "the outbound's " + place.busy + " stands: another program is busy with the host"
                          : "the outbound's busy flag: " + Reason(error);
    return writing;
  }
  const std::string path = place.directory + "/" + place.packet;
  std::string packet;
  const int read = ReadPacketFile(path, packet);
  if (read == ENOENT) {
    packet = ComposePacket(application);
  } else if (read != 0) {
    writing.problem = "the outbound's " + place.packet + ": " + Reason(read);
    return writing;
  } else if (auto longer = AppendToPacket(packet, PackedMessage(application))) {
    packet = std::move(*longer);
  } else {
    writing.problem = "the outbound's " + place.packet + " is not a packet that can be added to";
    return writing;
  }
  if (const int error = WritePacketFile(path, packet); error != 0) {
    writing.problem = "the outbound's " + place.packet + ": " + Reason(error);
    return writing;
  }
  writing.packet = path;
  return writing;
}

}  // namespace vexo
