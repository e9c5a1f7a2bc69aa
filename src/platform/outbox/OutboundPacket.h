// The application's message in a mailer's BinkleyTerm-style outbound: the
// host's zone directory made when it is missing, the host's busy flag taken
// (created exclusively, so that no mailer or tosser changes the packet
// meanwhile, and removed after), and the message added to the host's netmail
// packet there, or a packet of its own when there is none. The packet is
// replaced whole as the letter is (PacketFile.h), never written in place.
#pragma once

#include <chrono>
#include <string>

#include "netmail/NetmailPacket.h"
#include "netmail/OutboundPlace.h"

namespace vexo {

// How long a busy flag that another program holds is waited out.
inline constexpr std::chrono::milliseconds kBusyPatience{3000};

struct OutboundWriting {
  // The packet's path once it holds the message.
  std::string packet;
  // Why it does not, in a few words; empty when it does.
  std::string problem;
};

OutboundWriting AddToOutbound(const OutboundPlace& place, const NetmailApplication& application,
                              std::chrono::milliseconds patience = kBusyPatience);

}  // namespace vexo
