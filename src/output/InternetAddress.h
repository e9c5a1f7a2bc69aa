// The address an Internet flag of the nodelist carries: a host name, a dotted
// IPv4 address, or an IPv6 address in brackets.
#pragma once

#include <optional>
#include <string_view>

namespace vexo {

enum class AddressKind { HostName, IPv4, IPv6 };

// A host name is two or more labels joined by dots, each 1 to 63 letters, digits
// and hyphens and no hyphen at either end, 253 characters at most, the last
// label not all digits; an IPv4 address four numbers 0 to 255 without leading
// zeros; an IPv6 address its RFC 4291 text in brackets, without a zone. Nothing
// for any other text.
std::optional<AddressKind> ReadAddress(std::string_view text);

// RFC 4291 text, as it would stand between the brackets.
bool IsIPv6Address(std::string_view text);

}  // namespace vexo
