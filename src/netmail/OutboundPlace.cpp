/*
 * Derives the directory and file names for a host's packet from text and numbers alone, without
 * looking at the disk.
 */
#include "netmail/OutboundPlace.h"

#include "netmail/HexNumber.h"

namespace vexo {
namespace {

// Stops at one character, so the root stays "/".
std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path;
}

}  // namespace

bool NamesItsDirectory(std::string_view outbound) {
  const std::string_view path = WithoutTrailingSlashes(outbound);
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return !name.empty() && name != "." && name != "..";
}

OutboundPlace OutboundPlaceFor(std::string_view outbound, int outboundZone, const FtnAddress& host) {
  const std::string_view path = WithoutTrailingSlashes(outbound);
  OutboundPlace place;
  place.directory = path;
  // Three hexadecimal digits, four beyond zone 4095; lower case, as FTS-5005
  // prefers where the file system keeps case.
  const auto zone = static_cast<std::uint32_t>(host.zone);
  // The extension joins the path's last name, which is why trailing slashes went first: "out/"
  // would otherwise give "out/.002".
  if (host.zone != outboundZone) place.directory += "." + HexNumber(zone, zone > 0xFFF ? 4 : 3);
  const std::string flowName = HexNumber(static_cast<std::uint32_t>(host.net), 4) +
                               HexNumber(static_cast<std::uint32_t>(host.node), 4);
  place.packet = flowName + ".out";
  place.busy = flowName + ".bsy";
  return place;
}

}  // namespace vexo
