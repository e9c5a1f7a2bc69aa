// A FidoNet-style address, ZONE:NET/NODE, as the host is named on the command
// line and as a packet, its message and their control lines carry it. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

struct FtnAddress {
  int zone = 0;
  int net = 0;
  // -1 for a system that asks its net for a node number.
  int node = 0;
  friend bool operator==(const FtnAddress&, const FtnAddress&) = default;
};

// The numbers a nodelist gives a host: zones and nets 1 to 32767, nodes 0 to 32767.
inline constexpr int kHighestAddressNumber = 32767;

// The host's address, or what is wrong with the text in a few words.
struct HostAddressReading {
  std::optional<FtnAddress> address;
  std::string problem;
};

// "ZONE:NET/NODE", or "ZONE:NET" for the net's host, node 0. Neither a point
// (".POINT") nor a domain ("@DOMAIN"): the letter goes to a node of one zone.
HostAddressReading ReadHostAddress(std::string_view text);

// A zone alone, as a mailer's outbound belongs to one.
struct ZoneReading {
  std::optional<int> zone;
  std::string problem;
};
ZoneReading ReadZone(std::string_view text);

// The address an applicant writes from: the host's net, node -1.
FtnAddress ApplicantAddress(const FtnAddress& host);

// "1:217/0", "1:217/-1".
std::string FormatAddress(const FtnAddress& address);

}  // namespace vexo
