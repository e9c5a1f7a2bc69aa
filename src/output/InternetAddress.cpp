#include "output/InternetAddress.h"

#include <algorithm>
#include <cstddef>

namespace vexo {
namespace {

constexpr std::size_t kLongestHostName = 253;
constexpr std::size_t kLongestLabel = 63;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }
bool IsHexDigit(char character) {
  return IsDigit(character) || (character >= 'a' && character <= 'f') ||
         (character >= 'A' && character <= 'F');
}
bool IsLetter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// Calls `each` with every piece of `text` between the separators; false as soon
// as one call is.
template <typename Each>
bool EachPiece(std::string_view text, char separator, Each each) {
  for (;;) {
    const std::size_t end = text.find(separator);
    if (!each(text.substr(0, end), end == std::string_view::npos)) return false;
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + 1);
  }
}

bool IsIPv4(std::string_view text) {
  int parts = 0;
  const bool numbers = EachPiece(text, '.', [&](std::string_view part, bool) {
    ++parts;
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit)) return false;
    if (part.size() > 1 && part[0] == '0') return false;
    int value = 0;
    for (const char digit : part) value = value * 10 + (digit - '0');
    return value <= 255;
  });
  return numbers && parts == 4;
}

bool IsLabel(std::string_view label) {
  if (label.empty() || label.size() > kLongestLabel || label.front() == '-' || label.back() == '-')
    return false;
  return std::all_of(label.begin(), label.end(), [](char character) {
    return IsLetter(character) || IsDigit(character) || character == '-';
  });
}

bool IsHostName(std::string_view text) {
  if (text.size() > kLongestHostName) return false;
  int labels = 0;
  std::string_view last;
  const bool valid = EachPiece(text, '.', [&](std::string_view label, bool) {
    ++labels;
    last = label;
    return IsLabel(label);
  });
  // An all-digit last label would make a wrong IPv4 address a host name.
  return valid && labels >= 2 && !std::all_of(last.begin(), last.end(), IsDigit);
}

// The groups of one side of "::", into `count`; the right side may end in an IPv4
// address, which stands for two groups.
bool CountGroups(std::string_view side, bool mayEndInIPv4, int& count) {
  count = 0;
  if (side.empty()) return true;
  return EachPiece(side, ':', [&](std::string_view group, bool lastGroup) {
    if (lastGroup && mayEndInIPv4 && group.find('.') != std::string_view::npos) {
      count += 2;
      return IsIPv4(group);
    }
    ++count;
    return !group.empty() && group.size() <= 4 && std::all_of(group.begin(), group.end(), IsHexDigit);
  });
}

}  // namespace

bool IsIPv6Address(std::string_view text) {
  const std::size_t gap = text.find("::");
  int left = 0;
  int right = 0;
  if (gap == std::string_view::npos) return CountGroups(text, true, left) && left == 8;
  if (text.find("::", gap + 1) != std::string_view::npos) return false;
  return CountGroups(text.substr(0, gap), false, left) && CountGroups(text.substr(gap + 2), true, right) &&
         left + right <= 7;
}

std::optional<AddressKind> ReadAddress(std::string_view text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    if (IsIPv6Address(text.substr(1, text.size() - 2))) return AddressKind::IPv6;
    return std::nullopt;
  }
  if (IsIPv4(text)) return AddressKind::IPv4;
  if (IsHostName(text)) return AddressKind::HostName;
  return std::nullopt;
}

}  // namespace vexo
