#include "platform/door/BbsConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "options/Quoting.h"
#include "text/AsciiCase.h"

namespace vexo {
namespace {

struct Address {
  sockaddr_storage storage{};
  socklen_t size = 0;
};

std::string Named(const ConnectTarget& target) {
  const bool v6 = target.host.find(':') != std::string::npos;
  return (v6 ? "[" + target.host + "]" : target.host) + ":" + std::to_string(target.port);
}

std::optional<Address> Numeric(const std::string& host, int port) {
  Address address;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    address.size = sizeof *v4;
    return address;
  }
  if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    address.size = sizeof *v6;
    return address;
  }
  return std::nullopt;
}

bool IsLocalhost(std::string_view host) {
  return EqualsIgnoringCase(host, "localhost") || EqualsIgnoringCase(host, "localhost.");
}

// The addresses to try, or the refusal.
std::vector<Address> Candidates(const ConnectTarget& target, std::string& refusal) {
  if (IsLocalhost(target.host)) return {*Numeric("127.0.0.1", target.port), *Numeric("::1", target.port)};
  // An address names its machine as the sysop wrote it; a name would be looked
  // up first, which may keep the caller waiting before anything is shown.
  if (const auto numeric = Numeric(target.host, target.port)) return {*numeric};
  if (!target.remote) {
    refusal = Escaped(target.host) + " is a name; give the address (127.0.0.1), or --connect-remote " +
              "to have the name looked up";
    return {};
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(target.port);
  if (const int error = getaddrinfo(target.host.c_str(), port.c_str(), &hints, &found); error != 0) {
    refusal = Escaped(target.host) + ": " + gai_strerror(error);
    return {};
  }
  std::vector<Address> addresses;
  for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
    Address address;
    std::memcpy(&address.storage, each->ai_addr, each->ai_addrlen);
    address.size = each->ai_addrlen;
    addresses.push_back(address);
  }
  freeaddrinfo(found);
  return addresses;
}

// 0 with the socket connected, or the errno.
int ConnectOne(const Address& address, SignalSource& signals, Clock& clock, Clock::TimePoint giveUpAt,
               int& connected) {
  const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return errno;
  int error = connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.size) == 0 ? 0 : errno;
  while (error == EINPROGRESS || error == EINTR) {
    pollfd ready[2] = {{fd, POLLOUT, 0}, {signals.fd(), POLLIN, 0}};
    clock.Poll(ready, 2, giveUpAt);
    signals.Drain();
    if (signals.EndingSignal() != 0) {
      error = EINTR;
      break;
    }
    if ((ready[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      socklen_t size = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      break;
    }
    if (clock.Now() >= giveUpAt) error = ETIMEDOUT;
  }
  if (error != 0) {
    close(fd);
    return error;
  }
  // As the sockets a BBS hands a door are.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  connected = fd;
  return 0;
}

}  // namespace

BbsConnection ConnectToBbs(const ConnectTarget& target, SignalSource& signals, Clock& clock) {
  BbsConnection connection;
  std::string refusal;
  const std::vector<Address> candidates = Candidates(target, refusal);
  if (candidates.empty()) {
    connection.refusal = "--connect: " + refusal;
    return connection;
  }
  const auto giveUpAt = clock.Now() + kConnectPatience;
  int error = ECONNREFUSED;
  for (const Address& address : candidates) {
    error = ConnectOne(address, signals, clock, giveUpAt, connection.fd);
    if (error == 0) return connection;
    if (error == EINTR) break;
  }
  connection.refusal = "--connect: " + Escaped(Named(target)) + ": " + std::strerror(error);
  return connection;
}

}  // namespace vexo
