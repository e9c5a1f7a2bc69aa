#include "output/InternetServices.h"

#include <algorithm>

namespace vexo {
namespace {

bool SameWord(std::string_view answer, std::string_view word) {
  return std::equal(answer.begin(), answer.end(), word.begin(), word.end(), [](char typed, char letter) {
    return typed == letter || (typed >= 'a' && typed <= 'z' && typed - 'a' + 'A' == letter);
  });
}

// 1 to 65535 in digits alone, without a leading zero: the port as written is
// the port the line takes.
std::optional<int> Port(std::string_view text) {
  if (text.empty() || text.size() > 5 || text[0] == '0') return std::nullopt;
  int port = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    port = port * 10 + (digit - '0');
  }
  if (port > kHighestPort) return std::nullopt;
  return port;
}

}  // namespace

std::optional<ServicePort> ReadServiceAnswer(std::string_view answer, const InternetService& service) {
  // Made in place: GCC takes a copied empty port for an uninitialised one.
  if (SameWord(answer, "N") || SameWord(answer, "NO")) return std::optional<ServicePort>(std::in_place);
  if (SameWord(answer, "Y") || SameWord(answer, "YES")) return ServicePort{service.defaultPort};
  if (const std::optional<int> port = Port(answer)) return ServicePort{*port};
  return std::nullopt;
}

const InternetService* ServiceOfFlag(std::string_view flag) {
  for (const InternetService& service : kInternetServices)
    if (flag == service.flag) return &service;
  return nullptr;
}

std::string InternetFlags(std::string_view host, const ServicePorts& ports) {
  if (host.empty()) return {};
  std::string flags = "INA:" + std::string(host);
  for (std::size_t at = 0; at < kInternetServiceCount; ++at) {
    if (!ports[at]) continue;
    const InternetService& service = kInternetServices[at];
    flags += ',';
    flags += service.flag;
    if (*ports[at] != service.defaultPort) flags += ":" + std::to_string(*ports[at]);
  }
  return flags;
}

std::string ServicesInWords(const ServicePorts& ports) {
  std::string words;
  for (std::size_t at = 0; at < kInternetServiceCount; ++at) {
    if (!ports[at]) continue;
    if (!words.empty()) words += ", ";
    words += kInternetServices[at].name;
    words += " on Port " + std::to_string(*ports[at]);
  }
  return words.empty() ? "None" : words;
}

}  // namespace vexo
