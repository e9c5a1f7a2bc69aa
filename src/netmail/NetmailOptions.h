// What the sysop chose about the application's netmail: the host it goes to,
// under which name, with which packet password, and into which mailer's
// outbound. A plain record, and the checks of what the command line gives it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "netmail/FtnAddress.h"

namespace vexo {

inline constexpr std::string_view kDefaultHostName = "Coordinator";
// A packed message's names hold 36 bytes with their closing zero.
inline constexpr std::size_t kLongestNetmailName = 35;
// The packet header's password field, zero-padded.
inline constexpr std::size_t kLongestPacketPassword = 8;

// A BinkleyTerm-style outbound: the directory a mailer sends from, and the zone
// it is the outbound of (the mailer's own zone; other zones have a directory
// of their own beside it).
struct OutboundOptions {
  std::string directory;
  int zone = 0;
  friend bool operator==(const OutboundOptions&, const OutboundOptions&) = default;
};

struct NetmailOptions {
  FtnAddress host;
  std::string hostName{kDefaultHostName};
  // Empty: no password.
  std::string packetPassword;
  // None: the packet is written beside the letter.
  std::optional<OutboundOptions> outbound;
  // Where the password is read from instead, once the program runs; empty for none.
  std::string packetPasswordFile;
  friend bool operator==(const NetmailOptions&, const NetmailOptions&) = default;
};

// What keeps the text from being a packet password, or "".
std::string PacketPasswordProblem(std::string_view password);

// What keeps the text from being the name a netmail is addressed to, or "".
// The command line's bytes are the locale's, the packet's code page 437: only
// printable ASCII is both.
std::string HostNameProblem(std::string_view name);

}  // namespace vexo
