/*
 * Turns text into a host address or a lone zone, and an address back into text. Number checks one
 * part at a time and either returns its value or fills the caller's problem string, so a reading
 * ends with a value or a problem, not both. ReadHostAddress first turns away domains and points,
 * then splits at the colon and the slash and stops at the first part that fails.
 */
#include "netmail/FtnAddress.h"

#include <algorithm>

namespace vexo {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char digit) { return digit >= '0' && digit <= '9'; });
}

// The number's value, or what keeps it from being a zone, net or node.
std::optional<int> Number(std::string_view digits, int lowest, std::string_view what, std::string& problem) {
  // A minus makes a number out of range, not something else.
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  // A lone "-" is empty by now and ends here as not a number.
  if (!AllDigits(digits)) {
    problem = "the " + std::string(what) + " is not a number";
    return std::nullopt;
  }
  // Beyond five digits it is out of range whatever the digits are.
  const std::string_view significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  int value = 0;
  // Five digits at most keep the sum below 100000, well inside an int. Leading zeros don't count
  // towards the five, so "000217" still gives 217.
  if (negative || significant.size() > 5) {
    value = kHighestAddressNumber + 1;
  } else {
    for (const char digit : significant) value = value * 10 + (digit - '0');
  }
  if (value < lowest || value > kHighestAddressNumber) {
    problem = "the " + std::string(what) + " is not " + std::to_string(lowest) + " to " +
              std::to_string(kHighestAddressNumber);
    return std::nullopt;
  }
  return value;
}

}  // namespace

HostAddressReading ReadHostAddress(std::string_view text) {
  HostAddressReading reading;
  // Looked for before the dot, since a domain may hold dots of its own.
  if (text.find('@') != std::string_view::npos) {
    reading.problem = "the host is named without a domain";
    return reading;
  }
  if (text.find('.') != std::string_view::npos) {
    reading.problem = "the host is a node, not a point";
    return reading;
  }
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    reading.problem = "not ZONE:NET/NODE";
    return reading;
  }
  const std::string_view afterZone = text.substr(colon + 1);
  const std::size_t slash = afterZone.find('/');
  const std::string_view netDigits = afterZone.substr(0, slash);
  // "1:217" has no slash, so the net takes all the rest and the node is "0"; "1:217/" has one with
  // nothing after it and is refused below.
  const std::string_view nodeDigits = slash == std::string_view::npos ? "0" : afterZone.substr(slash + 1);
  if (text.substr(0, colon).empty() || netDigits.empty() || nodeDigits.empty()) {
    reading.problem = "not ZONE:NET/NODE";
    return reading;
  }
  const auto zone = Number(text.substr(0, colon), 1, "zone", reading.problem);
  if (!zone) return reading;
  const auto net = Number(netDigits, 1, "net", reading.problem);
  if (!net) return reading;
  const auto node = Number(nodeDigits, 0, "node", reading.problem);
  if (!node) return reading;
  reading.address = FtnAddress{*zone, *net, *node};
  return reading;
}

ZoneReading ReadZone(std::string_view text) {
  ZoneReading reading;
  reading.zone = Number(text, 1, "zone", reading.problem);
  return reading;
}

FtnAddress ApplicantAddress(const FtnAddress& host) { return {host.zone, host.net, -1}; }

std::string FormatAddress(const FtnAddress& address) {
  return std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
         std::to_string(address.node);
}

}  // namespace vexo
