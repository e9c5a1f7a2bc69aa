/*
 * Checks a packet password and a host name, each check giving the first reason to refuse the text,
 * or an empty string.
 */
#include "netmail/NetmailOptions.h"

#include <algorithm>

namespace vexo {
namespace {

bool PrintableAscii(std::string_view text) {
  // Bytes from 0x80 up fail either way: negative as signed char, beyond the tilde as unsigned.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

std::string PacketPasswordProblem(std::string_view password) {
  if (password.empty()) return "it is empty";
  if (password.size() > kLongestPacketPassword) return "it is longer than 8 characters";
  if (!PrintableAscii(password)) return "it holds other characters than printable ASCII";
  return {};
}

std::string HostNameProblem(std::string_view name) {
  // Blanks alone count as empty too.
  if (name.find_first_not_of(' ') == std::string_view::npos) return "it is empty";
  if (name.size() > kLongestNetmailName) return "it is longer than 35 characters";
  if (!PrintableAscii(name)) return "it holds other characters than printable ASCII";
  return {};
}

}  // namespace vexo
