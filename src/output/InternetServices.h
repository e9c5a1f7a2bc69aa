// The services a node reached over the Internet may answer, as the nodelist's
// Internet flags name them, and what the answers about them become.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

struct InternetService {
  // As a sysop knows it: the questionnaire's word for it, in the letter too.
  const char* name;
  const char* flag;
  int defaultPort;
  // Whether a sender learns that a file arrived, as with a modem.
  bool provesReceipt;
};

// In the order the flags stand in a nodelist line.
inline constexpr std::array<InternetService, 5> kInternetServices{{
    {"binkp", "IBN", 24554, true},
    {"ifcico", "IFC", 60179, true},
    {"ftp", "IFT", 21, false},
    {"telnet", "ITN", 23, true},
    {"vmodem", "IVM", 3141, true},
}};
inline constexpr std::size_t kInternetServiceCount = kInternetServices.size();

inline constexpr int kHighestPort = 65535;

// Where the service stands in kInternetServices, and its port in ServicePorts.
inline std::size_t ServiceIndex(const InternetService& service) {
  return static_cast<std::size_t>(&service - kInternetServices.data());
}

// The port a service answers on; none when the node does not run it.
using ServicePort = std::optional<int>;
using ServicePorts = std::array<ServicePort, kInternetServiceCount>;

// What an answer about a service says, case aside: N or NO, it is not run; Y or
// YES, it answers on its default port; a port from 1 to 65535 in digits without
// a leading zero, it answers there. Nothing when the answer is none of these.
std::optional<ServicePort> ReadServiceAnswer(std::string_view answer, const InternetService& service);

// The service whose flag this is; nothing for any other flag.
const InternetService* ServiceOfFlag(std::string_view flag);

// INA with the host, then the flag of each service the node runs, with its port
// where that is not the default: "INA:bbs.example.org,IBN,ITN:2323". Empty
// without a host.
std::string InternetFlags(std::string_view host, const ServicePorts& ports);

// "binkp on Port 24554, telnet on Port 2323", every port said; "None" when no
// service is run.
std::string ServicesInWords(const ServicePorts& ports);

}  // namespace vexo
