// Where a BinkleyTerm-style outbound (FTS-5005) holds netmail for the host:
// the directory of the host's zone, and the files named after its net and node.
// Pure: the caller makes the directory when it is missing, holds the busy file
// while it changes the packet, and adds to a packet that is there already.
#pragma once

#include <string>
#include <string_view>

#include "netmail/FtnAddress.h"

namespace vexo {

struct OutboundPlace {
  // The outbound itself for its own zone; for another zone the directory beside
  // it with the zone as its extension: "out" and zone 2 give "out.002".
  std::string directory;
  // The normal-flavour netmail packet, "00d90005.out" for net 217, node 5.
  std::string packet;
  // The busy flag that keeps mailers and tossers off the packet meanwhile.
  std::string busy;
};

// `outbound` names a directory; its own zone is `outboundZone`.
OutboundPlace OutboundPlaceFor(std::string_view outbound, int outboundZone, const FtnAddress& host);

// Whether another zone's directory can be named beside the outbound: not for
// the root, "." or "..", whose names the text does not give.
bool NamesItsDirectory(std::string_view outbound);

}  // namespace vexo
